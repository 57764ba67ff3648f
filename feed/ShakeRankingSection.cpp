/*
 * Fills the ranking block: a row for each entry of the notification's ranking list, then a
 * separate row for the player. SetupShakeRankingSection sizes the block from the number of
 * entries, and AddRow instantiates the row template under the given parent and lets the
 * participant found in it write its own texts. Set-up keeps the notification as its last step, and
 * OpenShakeEnvelope later passes that same one to the bound callback, so set-up has to come first.
 */
#include "feed/ShakeRankingSection.h"

#include "engine/Log.h"
#include "engine/ui/Layout.h"
#include "shell/core/Faces.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;
using Json::DateTime;

namespace {

// Pads but does not cut: 7 at width 2 gives 07, while 120 at width 2 stays 120.
std::string Padded(long long value, std::size_t width) {
    std::string text = std::to_string(value);
    return text.size() < width ? std::string(width - text.size(), '0') + text : text;
}

// A slice whose image or material is unset keeps the look the template gave it.
void Paint(const engine::Ref<ui::Image>& slice, const std::shared_ptr<ui::Material>& material) {
    if (ui::Image* image = slice.Get(); image && material) {
        image->SetSharedMaterial(material);
        image->color = ui::Color::White();
    }
}

}  // namespace

std::string ShakeRankingParticipant::FormatTime(const DateTime& time) {
    // The wall reading as carried: a duration has no zone to convert.
    const std::int64_t ticks = time.Ticks() % DateTime::kTicksPerDay;
    // Ticks below a millisecond are cut off, not rounded. One minute and 15.042 seconds gives
    // 75042 ms and then 75 seconds, which reads 01 : 15 : 042.
    const std::int64_t ms = ticks / (DateTime::kTicksPerSecond / 1000);
    const std::int64_t seconds = ms / 1000;
    return Padded(seconds / 60, 2) + " : " + Padded(seconds % 60, 2) + " : " + Padded(ms % 1000, 3);
}

void ShakeRankingParticipant::SetupShakeRankingParticipant(
    const ShakeNotificationPtr& shakeNotification,
    const std::shared_ptr<Entities::ShakeTimeRanking>& shakeTimeRanking, bool isPlayer,
    int position) {
    if (ui::Text* text = positionText.Get()) text->SetText(std::to_string(position));
    std::string name;
    DateTime time;
    // shakeTimeRanking is not read in this branch, so the player's row may pass null for it.
    // Without a held dashboard the name stays empty and the row is still filled.
    if (isPlayer) {
        auto dashboard = Faces::Game().HeldDashboard();
        if (dashboard && dashboard->Player) name = dashboard->Player->Name.value_or("");
        if (shakeNotification) time = shakeNotification->ShakeTimeRankingPlayerTime;
    } else if (shakeTimeRanking) {
        name = shakeTimeRanking->PlayerName.value_or("");
        time = shakeTimeRanking->Time;
    }
    // Names from other players are shown as plain text.
    if (ui::Text* text = nameText.Get()) text->SetText(name);
    if (ui::Text* text = timeText.Get()) text->SetText(FormatTime(time));
    if (!isPlayer) return;
    if (ui::Text* text = timeText.Get()) {
        text->SetSharedMaterial(nullptr);
        text->color = ui::Color::White();
    }
    Paint(positionSlice, playerPositionSliceColor);
    Paint(nameSlice, playerNameSliceColor);
    Paint(timeSlice, playerTimeSliceColor);
    GetNode().MoveToStart();
}

void ShakeRankingSection::SetupShakeRankingSection(const ShakeNotificationPtr& shakeNotification) {
    // Returns before anything changes, so an earlier notification stays the one the envelope
    // opens.
    if (!shakeNotification) {
        engine::Log::Error("A shake ranking section was given no notification.");
        return;
    }
    if (ui::Text* text = shakeNameText.Get())
        text->SetText(LanguageManager::GetTranslation(shakeNotification->NameKey()));
    const auto& ranking = shakeNotification->ShakeTimeRanking;
    const std::size_t rows = ranking ? ranking->size() : 0;
    // Three entries give 80 * 3 + 360 = 600. A null list counts as zero rows and leaves 360.
    const float height = kRowHeight * static_cast<float>(rows) + kBaseHeight;
    if (ui::Rect* rect = thisRectTransform.Get()) {
        rect->SetSize(1, height);
        if (auto* element = rect->GetNode().GetComponent<ui::LayoutElement>())
            element->preferredHeight = height;
    }
    if (!shakeRankingParticipantPrefab) {
        engine::Log::Error("The shake ranking section has no row template; no rows are shown.");
    } else {
        // Places follow the list order, with index 0 shown as 1; nothing is sorted here.
        if (engine::Node* list = shakeRankingParticipantsTransform.Get())
            for (std::size_t k = 0; k < rows; ++k)
                AddRow(*list, shakeNotification, (*ranking)[k], false, static_cast<int>(k) + 1);
        // The notification counts the player's position from zero, so a stored 4 is shown as 5.
        if (engine::Node* own = shakeRankingPlayerTransform.Get())
            AddRow(*own, shakeNotification, nullptr, true,
                   shakeNotification->ShakeTimeRankingPlayerPosition + 1);
    }
    thisShakeNotification = shakeNotification;
}

void ShakeRankingSection::AddRow(engine::Node& parent, const ShakeNotificationPtr& notification,
                                 const std::shared_ptr<Entities::ShakeTimeRanking>& row,
                                 bool isPlayer, int position) {
    engine::Node& node = engine::Instantiate(shakeRankingParticipantPrefab, parent);
    auto* participant = node.FindInSubtree<ShakeRankingParticipant>(true);
    // A template without a participant would leave an unfilled node in the list, so the new node
    // is destroyed again.
    if (!participant) {
        engine::Log::Error("The shake ranking's row template made no row.");
        node.Destroy();
        return;
    }
    participant->SetupShakeRankingParticipant(notification, row, isPlayer, position);
}

void ShakeRankingSection::OpenShakeEnvelope() {
    if (OpenEnvelope)
        OpenEnvelope(thisShakeNotification);
    else
        engine::Log::Warning("The shake ranking's envelope control is not bound.");
}

}  // namespace Vornak
