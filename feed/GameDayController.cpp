/*
 * Works out the favourite competitor's day from a dashboard and shows it through a pulsing border,
 * a speech and the guide's outfit. GameDayUpdate asks StateFor, which touches no members, and
 * SwitchGameDayState applies the answer. The flag doFadeLoop ties the switch to the Pulse routine:
 * once cleared, it ends the pulse at the next wake-up. wasMessageSent holds back a second speech
 * until another state has come between.
 */
#include "feed/GameDayController.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Wait.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/Tweens.h"
#include "shell/core/ConciergeContent.h"
#include "shell/core/Faces.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;
using Entities::Enums::EntryType;

namespace {

// Prefers the running engine's clock and falls back to DateTime's own when there is no runtime.
Json::DateTime UtcNow() {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) return Json::DateTime::UtcNow();
    auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(runtime->UtcNow().time_since_epoch());
    return Json::DateTime::FromUnixMilliseconds(ms.count(), Json::DateTimeKind::Utc);
}

// Entries that are not events, and events without a competitor list, give false; null competitors
// are passed over.
bool HasCompetitor(const Entities::Abstraction::Entry& entry, const std::string& competitorId) {
    const auto* event = dynamic_cast<const Entities::Entries::EventEntry*>(&entry);
    if (!event || !event->Competitors) return false;
    return std::any_of(event->Competitors->begin(), event->Competitors->end(),
                       [&](const auto& c) { return c && c->_id == competitorId; });
}

std::shared_ptr<Entities::Competitor> FavoriteOf(const Entities::Dashboard* dashboard) {
    return dashboard && dashboard->Player ? dashboard->Player->FavoriteCompetitor : nullptr;
}

}  // namespace

std::optional<GameDayState> GameDayController::StateFor(const Entities::Dashboard& dashboard,
                                                        const FavoritePtr& favoriteLastResult,
                                                        Json::DateTime now) {
    auto favorite = FavoriteOf(&dashboard);
    if (!favorite) return std::nullopt;
    const std::string id = favorite->_id.value_or("");
    // Instants, whatever kind each date was read with.
    const std::int64_t nowTicks = now.ToUniversalTime().Ticks();
    // One matching event is enough, and it outranks the last result. With now at 08:00, an event
    // at 20:00 the same day is exactly twelve hours off and counts, while one at 20:01 does not.
    if (dashboard.Entries)
        for (const auto& entry : *dashboard.Entries) {
            if (!entry || entry->EntryType != EntryType::Event || !HasCompetitor(*entry, id))
                continue;
            // Events that have begun count too.
            if (entry->Date.ToUniversalTime().Ticks() - nowTicks <= kGameDayWindowTicks)
                return GameDayState::GameDay;
        }
    if (!favoriteLastResult) return GameDayState::NormalDay;
    // The comparison is exact: any text other than "victory" gives Defeat.
    return favoriteLastResult->Result == "victory" ? GameDayState::Victory : GameDayState::Defeat;
}

void GameDayController::GameDayUpdate(const DashboardPtr& dashboard,
                                      const FavoritePtr& favoriteLastResult) {
    // A null dashboard and a missing favourite both end as no state, and then the state, border
    // and outfit applied last stay as they are.
    auto state = dashboard ? StateFor(*dashboard, favoriteLastResult, UtcNow()) : std::nullopt;
    if (!state) {
        engine::Log::Error("Favorite competitor is null");
        return;
    }
    SwitchGameDayState(*state, dashboard);
}

void GameDayController::SwitchGameDayState(GameDayState gameDayState,
                                           const DashboardPtr& dashboard) {
    state_ = gameDayState;
    static constexpr const char* kNames[] = {"NormalDay", "GameDay", "Victory", "Defeat"};
    // The mask keeps the index within the four names.
    engine::Log::Info("The favourite's day: {}", kNames[static_cast<int>(gameDayState) & 3]);
    GuideFace& guide = Faces::Guide();
    if (gameDayState != GameDayState::GameDay) {
        // The border fades out at once, while Pulse may be in the middle of a wait and sees the
        // flag on waking. If a game day returns before that, the same routine carries on.
        doFadeLoop = false;
        // Lets the next game day speak again.
        wasMessageSent = false;
        if (ui::Group* group = gameDayCanvasGroup.Get())
            ui::Tweens::Fade(*group, 0, kFadeOut).Replacing();
        guide.WearSprite(static_cast<int>(gameDayState));
        guide.SetChosenConcierge();
        return;
    }
    // Later dashboards of the same game day skip the speech but still reapply the border colour
    // below.
    if (!wasMessageSent) {
        // The speech offers Next as its one button, and that click closes the guide.
        guide.DisableCloseButton();
        auto speech = std::make_shared<ConciergeSpeech>(std::vector{ConciergeButton::Next});
        auto favorite = FavoriteOf(dashboard.get());
        speech->Speech = LanguageManager::GetTranslation("(GameDay)TodayIsGameDay") + " " +
                         (favorite ? favorite->Name.value_or("") : std::string()) +
                         LanguageManager::GetTranslation("(GameDay)GiveItAll");
        speech->OnNextClick = [](GuideFace& shown) { shown.CloseConcierge(); };
        guide.AddMessageToQueue(std::move(speech), "");
        wasMessageSent = true;
    }
    ApplyBorderColour();
    doFadeLoop = true;
    // A game day seen again while the border pulses keeps that one pulse.
    if (!IsPulsing()) pulse_ = StartRoutine(kPulseRoutine, Pulse());
    guide.WearSprite(static_cast<int>(GameDayState::GameDay));
    guide.SetChosenConcierge();
}

bool GameDayController::IsPulsing() const {
    return IsRunning(pulse_);
}

void GameDayController::ApplyBorderColour() {
    ui::Image* border = gameDayBorder.Get();
    if (!border) return;
    // Taken once, before the first recolouring; a later copy would record a competitor's colour as
    // the scene's own.
    if (!templateLook_) templateLook_ = TemplateLook{border->SharedMaterial(), border->color};
    auto favorite = FavoriteOf(Faces::Game().HeldDashboard().get());
    const std::string text = favorite ? favorite->Color.value_or("") : std::string();
    auto parsed = ui::TextFormat::ParseHtmlColor(text);
    if (!parsed) {
        engine::Log::Warning(
            "The favourite competitor's colour \"{}\" does not read; the border "
            "keeps its own colour.",
            text);
        // An earlier competitor's colour may still be on the border, so the scene's look is put
        // back and not merely left alone.
        border->SetSharedMaterial(templateLook_->material);
        border->color = templateLook_->color;
        return;
    }
    // The competitor's own colour, not the theme's.
    border->SetSharedMaterial(nullptr);
    border->color = ClampBrightness(*parsed);
}

// Each leg lasts one second and so does the wait, so the alpha runs to 0.3, to 0.1 and back to
// 0.3. The group is looked up again after each wait because it may have gone meanwhile.
engine::Routine GameDayController::Pulse() {
    float target = kPulseHigh;
    while (ui::Group* group = gameDayCanvasGroup.Get()) {
        ui::Tweens::Fade(*group, target, kPulseLeg).Replacing();
        co_await engine::Wait::Seconds(kPulseLeg);
        if (!doFadeLoop) {
            if (ui::Group* shown = gameDayCanvasGroup.Get())
                ui::Tweens::Fade(*shown, 0, kFadeOut).Replacing();
            break;
        }
        target = target == kPulseHigh ? kPulseLow : kPulseHigh;
    }
}

ui::Color GameDayController::ClampBrightness(ui::Color color) {
    // The brightest channel is the brightness. For (0.09, 0.18, 0.225) it is 0.225, the factor is
    // 0.45 / 0.225 = 2, and the result is (0.18, 0.36, 0.45). Black has nothing to scale and
    // becomes a grey of 0.45.
    const float v = std::max({color.r, color.g, color.b});
    // Bright enough colours pass through untouched, their alpha included.
    if (v >= kMinBrightness) return color;
    // Scaling every channel by the same factor keeps hue and saturation.
    if (v <= 0) return {kMinBrightness, kMinBrightness, kMinBrightness, 1};
    const float k = kMinBrightness / v;
    return {color.r * k, color.g * k, color.b * k, 1};
}

}  // namespace Vornak
