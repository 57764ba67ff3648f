/*
 * Loads the chosen league's guesses, builds one row per participant and resizes the section and
 * its card to fit. Setup fills the dropdown, whose change starts a numbered request; the reply is
 * posted through the reply box and handled only if it is still the newest, the section is not
 * closing and the card is open. Two parallel lists tie a dropdown index to its league. Closing
 * sets a flag that stops new loads and late replies until the node is destroyed.
 */
#include "prediction/LeagueTop10Section.h"

#include <utility>

#include "backend/connect/EventConnect.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/Tweens.h"
#include "prediction/CardHeights.h"
#include "prediction/LeagueRows.h"
#include "prediction/ReplyBox.h"
#include "shell/core/Faces.h"
#include "shell/services/CommonPopups.h"
#include "shell/services/ErrorLogger.h"

namespace Vornak {

namespace ui = engine::ui;
using Entities::Answers::PlayerAnswers;
using LeagueRows::SetShown;

// A client set before creation is kept; the default only fills an empty one.
void LeagueTop10Section::OnCreated() {
    replyBox_ = std::make_shared<ReplyBox>(GetRuntime().Dispatch());
    if (!topTenClient) topTenClient = &Connect::EventConnect::GetTopTen;
}

void LeagueTop10Section::OnDestroyed() {
    if (replyBox_) replyBox_->Close();
}

void LeagueTop10Section::SetupTop10LeagueSection(const std::vector<LeaguePtr>& leagues,
                                                 const EventPtr& eve) {
    thisEvent = eve;
    optData.clear();
    localLeagues.clear();
    for (const auto& league : leagues) {
        // A null league is left out of both lists, which keeps their indexes equal: from A, null,
        // B the option B is number 1 and so is its league.
        if (!league) continue;
        optData.push_back({ui::TextFormat::ToUpperInvariant(league->Name.value_or("")), nullptr});
        localLeagues.push_back(league);
    }
    if (ui::Dropdown* dropdown = leagueSelectDropdown.Get()) {
        dropdown->AddOptions(optData);
        // No league chosen: the dropdown lands on its first and loads it.
        dropdown->SetValue(-1);
    }
    // The height starts again from the base with no rows counted; the width is left as the
    // template set it.
    finalEntryHeight = kBaseHeight;
    finalEntrySize = {finalEntrySize.x, finalEntryHeight};
}

void LeagueTop10Section::ShowLeagueTop10s() {
    if (isClosing) return;
    ui::Dropdown* dropdown = leagueSelectDropdown.Get();
    // Without a dropdown the first league is loaded. The range check below also turns away -1, the
    // value for no choice, before it is cast to an unsigned index.
    const int chosen = dropdown ? dropdown->Value() : 0;
    if (chosen < 0 || chosen >= static_cast<int>(localLeagues.size())) {
        engine::Log::Warning("LeagueTop10Section: no league at " + std::to_string(chosen) + ".");
        return;
    }
    SetShown(arrowObject, false);
    SetShown(loadingTop10, true);
    // The number is taken before the request goes out and travels with its reply, which makes
    // every earlier request stale at once.
    const unsigned request = ++requests_;
    auto dashboard = Faces::Game().HeldDashboard();
    std::string token =
        dashboard && dashboard->Player ? dashboard->Player->TokenSession.value_or("") : "";
    // The callback holds the box weakly, so a request still running does not keep it alive. The
    // section's reference is resolved only inside the posted work, because the reply itself may
    // arrive on another thread.
    std::weak_ptr<ReplyBox> box = replyBox_;
    engine::Ref<LeagueTop10Section> self(this);
    topTenClient(thisEvent ? thisEvent->_id.value_or("") : "",
                 localLeagues[static_cast<std::size_t>(chosen)]->_id.value_or(""), std::move(token),
                 [box, self, request](std::string error, ResultPtr result) {
                     ReplyBox::Post(box, [self, request, error = std::move(error),
                                          result = std::move(result)] {
                         if (LeagueTop10Section* section = self.Get())
                             section->HandleTopTen(request, error, result);
                     });
                 });
}

void LeagueTop10Section::HandleTopTen(unsigned request, const std::string& error,
                                      const ResultPtr& result) {
    // A closing section belongs to a card that closed, even if it opened again.
    if (isClosing) return;
    const std::string eventId = thisEvent ? thisEvent->_id.value_or("") : "";
    if (!IsEntryOpen || !IsEntryOpen(eventId)) return;
    // This comes before the loading sign is touched. If league A is request 1 and league B request
    // 2, A's late reply stops here and the sign stays on for B.
    if (request != requests_) return;
    SetShown(arrowObject, true);
    SetShown(loadingTop10, false);
    // On an error the rows and height of the last successful load stay as they are.
    if (!error.empty()) {
        engine::Log::Error("The league's guesses on " + eventId + " did not come: " + error);
        if (auto* logger = ErrorLogger::Instance())
            logger->AddErrorToLog(error, "GetTopTen");
        else
            engine::Log::Warning("No error log: the GetTopTen error was not kept.");
        CommonPopups::Show({.isErrorPopup = true});
        return;
    }
    // An empty reply is an empty list.
    static const std::vector<std::shared_ptr<PlayerAnswers>> kNone;
    const auto& participants =
        result && result->ParticipantsAnswers ? *result->ParticipantsAnswers : kNone;
    // Counting starts from the base on each load, otherwise the heights of successive leagues
    // would add up.
    finalEntryHeight = kBaseHeight;
    ClearAndDestroyLocalTop10Entries();
    float rows = 0;
    for (std::size_t i = 0; i < participants.size(); ++i) {
        // Every second row is the lighter one, starting with the second.
        CreateTop10Entry(participants[i], i % 2 == 1);
        rows += LeagueRows::Top10RowHeight(participants[i].get());
    }
    engine::Log::Info("Entry Height: " + std::to_string(static_cast<int>(rows)));
    // One podium row and one other make 100 + 85 = 185; with the margin of 25 and the base of 145
    // the section becomes 355 high. An empty list gives 170.
    finalEntryHeight += rows + kListMargin;
    finalEntrySize = {finalEntrySize.x, finalEntryHeight};
    DoEntryTweens();
}

void LeagueTop10Section::CreateTop10Entry(const std::shared_ptr<PlayerAnswers>& playerAnswers,
                                          bool isLighter) {
    engine::Node* list = top10ParticipantsListContent.Get();
    if (!list || !top10ParticipantEntryPrefab) {
        engine::Log::Warning("LeagueTop10Section: no list or row template; the row is not shown.");
        return;
    }
    engine::Node& row = engine::Instantiate(top10ParticipantEntryPrefab, *list);
    if (auto* layout = list->GetComponent<ui::VerticalLayout>()) layout->spacing = kRowSpacing;
    // The row is recorded before its script is looked for, so one without a script is still
    // destroyed at the next clearing.
    localTop10Entries.emplace_back(row);
    auto* script = row.FindInSubtree<Top10ParticipantEntry>(true);
    if (!script) {
        engine::Log::Warning("LeagueTop10Section: the row template made no row.");
        return;
    }
    // Each row stands as high as its own guess needs, its share of the
    // spacing taken off so the rows fill what the section counts for them.
    if (ui::Rect* rect = script->rectTrans.Get())
        CardHeights::SetHeight(*rect,
                               LeagueRows::Top10RowHeight(playerAnswers.get()) - kRowSpacing);
    script->SetupTop10Participant(playerAnswers, thisEvent, isLighter);
    localTop10EntriesScripts.emplace_back(*script);
}

// A row that is already gone resolves to null and is skipped. Both lists are emptied together so
// no reference to an old row remains.
void LeagueTop10Section::ClearAndDestroyLocalTop10Entries() {
    for (auto& row : localTop10Entries)
        if (engine::Node* node = row.Get()) node->Destroy();
    localTop10Entries.clear();
    localTop10EntriesScripts.clear();
}

void LeagueTop10Section::DoEntryTweens() {
    if (ui::Dropdown* dropdown = leagueSelectDropdown.Get()) dropdown->RefreshShownValue();
    if (ui::Rect* rect = thisEntryTransform.Get())
        CardHeights::TweenHeight(*rect, finalEntrySize.y, tweenTime);
    if (ui::Group* list = top10ParticipantsListGroup.Get())
        ui::Tweens::Fade(*list, 1, kListFadeSeconds).Replacing();
    // The card already counts 135 of the section's height, so a section of 355 makes it grow by
    // 220.
    if (EnlargeShrinkEventEntry) EnlargeShrinkEventEntry(finalEntryHeight - kCardShare);
}

// The flag makes a second call do nothing, so the shrink and the destruction are started once.
void LeagueTop10Section::CloseEntry() {
    if (isClosing) return;
    isClosing = true;
    if (ui::Dropdown* dropdown = leagueSelectDropdown.Get()) dropdown->Hide();
    if (ui::Rect* rect = thisEntryTransform.Get())
        CardHeights::TweenHeight(*rect, initialEntrySize.y, tweenTime);
    engine::Ref<LeagueTop10Section> self(this);
    // The section may be gone by the time the tween ends, so it is looked up again instead of
    // being used through a captured pointer.
    auto done = [self] {
        LeagueTop10Section* section = self.Get();
        if (!section) return;
        section->isClosing = false;
        section->GetNode().Destroy();
    };
    if (ui::Group* list = top10ParticipantsListGroup.Get())
        ui::Tweens::Fade(*list, 0, tweenTime).Replacing().OnComplete(done);
    else
        ui::Tween::Float(0, 1, tweenTime, [](float) {}).Target(*this).OnComplete(done);
}

}  // namespace Vornak
