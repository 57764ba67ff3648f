/*
 * Drives the card body of a podium event in its closed and open states. Init and OnUpdate pass the
 * entry on to the inner PodiumEntryLoader, which keeps its own record, and refresh the pictures
 * and texts of the closed state. Execute switches between the states: it runs the inner podium,
 * fades the closed views in or out, moves the top bar and only then calls Module::Execute.
 * MoveToPrediction leaves for the podium screen with the current event.
 */
#include "prediction/PodiumModuleController.h"

#include <chrono>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/Tweens.h"
#include "shell/core/RouteParameters.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/services/DateManager.h"
#include "shell/services/LanguageManager.h"
#include "shell/ui/MyExtensions.h"
#include "shell/ui/TranslationLoader.h"

namespace Vornak {

namespace ui = engine::ui;

namespace {

void Fade(const engine::Ref<ui::Group>& group, float alpha, double seconds) {
    if (ui::Group* g = group.Get()) ui::Tweens::Fade(*g, alpha, seconds).Replacing();
}

void Show(const engine::Ref<ui::Text>& text, const std::string& value) {
    if (ui::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

void PodiumModuleController::Init(EntryPtr entry) {
    Module::Init(entry);
    EventEntry = std::dynamic_pointer_cast<Entities::Entries::EventEntry>(entry);
    // The error is only logged. Init carries on, and the loaders below return early on a null
    // EventEntry.
    if (!EventEntry) engine::Log::Error("The podium body was given an entry that is not an event.");
    if (PodiumEntryLoader* podium = _competitorPodium.Get()) podium->Init(entry);
    LoadCompetitorImages();
    LoadCompetitionInformation();
}

bool PodiumModuleController::PlayerAnswered() const {
    return EventEntry && PodiumEntryLoader::PlayerAnswered(*EventEntry);
}

bool PodiumModuleController::IsEventFinished() const {
    if (!EventEntry) return false;
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        GetRuntime().UtcNow().time_since_epoch());
    // Both sides are UTC ticks, so the device's time zone plays no part. A start exactly equal to
    // the current time already counts as reached.
    return EventEntry->Date.ToUniversalTime().Ticks() <=
           Json::DateTime::FromUnixMilliseconds(now.count(), Json::DateTimeKind::Utc).Ticks();
}

void PodiumModuleController::LoadCompetitorImages() {
    if (!EventEntry) return;
    auto load = [](const engine::Ref<ImageLoader>& loader, const Entities::Competitor* c) {
        // A null competitor skips the load, so that picture keeps what it showed.
        if (ImageLoader* l = loader.Get(); l && c) l->LoadImage(c->IconUrl.value_or(""));
    };
    if (PlayerAnswered()) {
        // Starts as all nulls, in place order: first place goes to the centre, second to the left
        // and third to the right.
        const Entities::Competitor* places[PodiumEntryLoader::kPlaces] = {};
        for (std::size_t i = 0; i < PodiumEntryLoader::kPlaces; ++i) {
            const Json::Text id = PodiumEntryLoader::GetWinnerID(*EventEntry, i);
            places[i] = GetCompetitorByID(id.value_or("")).get();
            // A missing place is logged, and the other places are still loaded.
            if (!places[i])
                engine::Log::Error("Competitor not found in podium with ID: " + id.value_or(""));
        }
        load(_centerCompetitor, places[0]);
        load(_leftCompetitor, places[1]);
        load(_rightCompetitor, places[2]);
    } else if (!_alreadyLoaded) {
        // The random draw happens once per body. Later calls from Execute and OnUpdate skip it, so
        // the pictures do not change each time the card closes. The raw pointers stay valid here
        // because EventEntry owns the competitors.
        std::vector<const Entities::Competitor*> list;
        if (EventEntry->Competitors)
            for (const auto& c : *EventEntry->Competitors)
                if (c) list.push_back(c.get());
        MyExtensions::Shuffle(list);
        // The last three of the shuffled list; a shorter list leaves the
        // remaining pictures empty.
        const std::size_t n = list.size();
        // With five competitors this takes indexes 4, 3 and 2. With two, the centre and left are
        // filled and the right gets null.
        load(_centerCompetitor, n >= 1 ? list[n - 1] : nullptr);
        load(_leftCompetitor, n >= 2 ? list[n - 2] : nullptr);
        load(_rightCompetitor, n >= 3 ? list[n - 3] : nullptr);
        if (n < PodiumEntryLoader::kPlaces)
            engine::Log::Warning("The podium event " + EventEntry->_id.value_or("?") + " has " +
                                 std::to_string(n) + " competitors; it shows fewer pictures.");
        _alreadyLoaded = true;
    }
    Fade(_competitorImages, 1, kFadeSeconds);
}

void PodiumModuleController::LoadCompetitionInformation() {
    if (!EventEntry) return;
    std::string sport;
    // Without a tournament or sport the text stays empty, which also clears an earlier one.
    if (EventEntry->Tournament && EventEntry->Tournament->Sport)
        sport = LanguageManager::GetTranslation(EventEntry->Tournament->Sport->NameKey());
    Show(_competitionSport, ui::TextFormat::ToUpperInvariant(sport));
    // This body shows the location in its name view and the name in its
    // location view, unlike the result body.
    Show(_competitionName, LanguageManager::GetTranslationFrom(EventEntry.get(), "LocationKey"));
    Show(_competitionLocation, LanguageManager::GetTranslationFrom(EventEntry.get(), "NameKey"));
    Show(_competitionTime,
         LanguageManager::GetTranslation("at") + " " +
             DateManager::Format(DateManager::GetLocalDateTime(EventEntry->Date), "HH:mm"));
    Fade(_competitionInformation, 1, kFadeSeconds);
}

void PodiumModuleController::Execute(float time) {
    // Stored before anything else because SetSubmitButton and SetTopBar, called further down, use
    // it as their fade time.
    _executionTime = time;
    if (PodiumEntryLoader* podium = _competitorPodium.Get()) podium->Execute(time);
    // IsOpen still means the state being left, so true is the closing case: the closed views are
    // refreshed and faded back in. Reading it after Module::Execute could pick the wrong branch.
    if (IsOpen) {
        LoadCompetitionInformation();
        LoadCompetitorImages();
    } else {
        Fade(_competitorImages, 0, kFadeSeconds);
        Fade(_competitionInformation, 0, kFadeSeconds);
        SetSubmitButton(true);
    }
    SetTopBar(!IsOpen);
    Module::Execute(time);
}

void PodiumModuleController::SetSubmitButton(bool status) {
    ui::Group* canvas = _submitCanvas.Get();
    if (!canvas) return;
    // Once the event has started, a request to show the button fades it to 0 instead.
    const bool usable = status && !IsEventFinished();
    auto self = engine::Ref(this);
    ui::Tweens::Fade(*canvas, usable ? 1.f : 0.f, status ? _executionTime : 0.0)
        .Replacing()
        .OnComplete([self, status] {
            // The callback can outlive the body, so it holds a Ref and checks it before touching
            // any member.
            if (!self) return;
            // The start may have passed while the button faded in.
            const bool stillUsable = status && !self->IsEventFinished();
            // Input is set only when the fade ends, on the button and its group together, so both
            // agree with the last time check.
            if (ui::Button* submit = self->_submit.Get()) submit->interactable = stillUsable;
            if (ui::Group* g = self->_submitCanvas.Get()) g->SetTakesInput(stillUsable);
        });
}

void PodiumModuleController::SetTopBar(bool status) {
    ui::Group* bar = _topBar.Get();
    if (!bar) return;
    ui::Rect& rect = ui::RectOf(bar->GetNode());
    // The resting height is read once, before the first move. Reading it on each call could take a
    // half-finished move for the resting place, and the bar would drift.
    if (!topBarPlaceKnown_) {
        topBarClosedY_ = rect.anchorOffset.y;
        topBarPlaceKnown_ = true;
    }
    // Aimed at the place of the state asked for, not moved by a step, so an
    // open and close in quick succession cannot leave the bar astray.
    const float amount = status ? -kTopBarMove : kTopBarMove;
    // With a resting y of 20, showing the bar aims at -80 and hiding it aims at 20 again.
    const float target = topBarClosedY_ + (status ? -kTopBarMove : 0);
    engine::Log::Info("Position: " + std::to_string(ui::RectOf(bar->GetNode()).WorldPosition().y) +
                      " - Translation ammount: " + std::to_string(amount));
    _animatingTopBar = true;
    ui::Tweens::Fade(*bar, status ? 1.f : 0.f, status ? _executionTime : 0.0).Replacing();
    auto self = engine::Ref(this);
    ui::Tweens::AnchorY(rect, target, kTopBarMoveSeconds).Replacing().OnComplete([self] {
        if (self) self->_animatingTopBar = false;
    });
}

void PodiumModuleController::OnUpdate(EntryPtr entry) {
    auto next = std::dynamic_pointer_cast<Entities::Entries::EventEntry>(entry);
    // This shared pointer keeps the old record alive for the comparison.
    const EventPtr previous = EventEntry;
    Module::OnUpdate(entry);
    // A missing record on either side counts as a difference. Dates are compared in UTC, so the
    // same instant written with another offset causes no reload.
    const bool informationDiffers =
        !previous || !next || previous->NameKey != next->NameKey ||
        previous->LocationKey != next->LocationKey ||
        previous->Date.ToUniversalTime() != next->Date.ToUniversalTime();
    // The inner podium is updated even while the card is open, since it is the part on show then.
    if (PodiumEntryLoader* podium = _competitorPodium.Get()) podium->OnUpdate(entry);
    EventEntry = next;
    // While open, the closed views are faded out, and both loaders below end by fading them in.
    // The closing Execute reloads them from the new record.
    if (IsOpen) return;
    if (informationDiffers) LoadCompetitionInformation();
    LoadCompetitorImages();
}

void PodiumModuleController::SetInProgress() {
    Show(_topBarTitle, LanguageManager::GetTranslation("InProgress"));
    // A title that follows a term keeps following this one.
    if (ui::Text* title = _topBarTitle.Get())
        if (auto* term = title->GetNode().GetComponent<TranslationLoader>())
            term->translationKey = "InProgress";
    if (ui::Rect* rect = rectTransform.Get()) rect->SetSize(1, kInProgressHeight);
}

void PodiumModuleController::SetMode(bool hot) {
    if (ui::Image* name = _competitionNameBg.Get())
        name->color = hot ? _hotModeColor : _defaultColor;
    // Only the alpha changes, so the template's colours are still there when normal mode sets it
    // back to 1.
    for (ui::Image* image : {_competitionSportBg.Get(), _competitionTimeBg.Get()})
        if (image) image->color = image->color.WithAlpha(hot ? 0.f : 1.f);
}

void PodiumModuleController::MoveToPrediction() {
    auto parameters = std::make_shared<PodiumPredictionParameters>();
    parameters->eventEntry = EventEntry;
    RouterManager::GoToRoute(Routes::PodiumPrediction, parameters);
    // Called after the route is requested. Calling an empty std::function would throw, so a card
    // that bound nothing is skipped.
    if (CloseOpenedEntries) CloseOpenedEntries();
}

}  // namespace Vornak
