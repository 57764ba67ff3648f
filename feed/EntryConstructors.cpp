/*
 * Turns feed entries into cards and passes later changes to the cards already shown. CreateEntry
 * of each kind applies that kind's rules and then calls MakeCard, which instantiates the template,
 * lets the caller prepare the card and runs its OnInit. UpdateEntry looks the live card up by _id
 * in the current feed and falls back to OnNoLiveCard, which the envelope and campaign kinds
 * override. The feed is fetched through HomeFeedCalls at each use and may be absent, so every use
 * tests it.
 */
#include "feed/EntryConstructors.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"
#include "engine/Node.h"
#include "feed/EntryTypeName.h"
#include "feed/HomeFeedCalls.h"
#include "feed/NewEventEntry.h"
#include "feed/NewQuestionEntry.h"
#include "feed/ShakeEntry.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/Faces.h"

namespace Vornak {

namespace {

// Reads through e without a test, so callers must have ruled out null.
std::string Describe(const IEntryController::EntryPtr& e) {
    return EntryTypeName(e->EntryType) + " " + e->_id.value_or("(no id)");
}

}  // namespace

FeedEntry* FeedCardConstructor::MakeCard(const EntryPtr& e,
                                         const std::function<void(FeedEntry&)>& beforeInit) {
    if (!e) return nullptr;
    // prefab_ is a pointer to a member, so the template is read from templates_ at each call.
    // templates_ is a reference and must outlive the constructor object.
    const engine::Template& prefab = templates_.*prefab_;
    if (!prefab || !templates_.eventListContent) {
        engine::Log::Error("No card template or feed list: no card for " + Describe(e));
        return nullptr;
    }
    engine::Node& node = engine::Instantiate(prefab, *templates_.eventListContent);
    auto* card = node.GetComponent<FeedEntry>();
    if (!card) {
        engine::Log::Error("The card template made no card for " + Describe(e));
        // The node is already in the feed list, so it is destroyed rather than left there as an
        // empty item.
        node.Destroy();
        return nullptr;
    }
    // Runs before OnInit so that handlers and references set here are in place while the card sets
    // itself up.
    if (beforeInit) beforeInit(*card);
    card->OnInit(e);
    return card;
}

void FeedCardConstructor::CreateEntry(EntryPtr e) {
    MakeCard(e);
}

void FeedCardConstructor::UpdateEntry(EntryPtr e) {
    if (!e) return;
    auto* feed = HomeFeedCalls::Current();
    // No feed, no _id and no card for the _id all end in OnNoLiveCard.
    FeedEntry* card = feed && e->_id ? feed->GetEntry(*e->_id) : nullptr;
    if (card)
        card->OnUpdate(std::move(e));
    else
        OnNoLiveCard(e);
}

// An entry without an _id never counts as live, so the kinds that refuse a second card do not hold
// it back.
bool FeedCardConstructor::HasLiveCard(const EntryPtr& e) {
    auto* feed = HomeFeedCalls::Current();
    return feed && e->_id && feed->GetEntry(*e->_id);
}

void FeedCardConstructor::HideNoEntriesText() {
    if (templates_.noEntriesText) templates_.noEntriesText->SetActive(false);
}

void EventEntryConstructor::CreateEntry(EntryPtr e) {
    UpdateEntry(e);
    FeedEntry* made = MakeCard(e, [](FeedEntry& card) {
        auto* event = dynamic_cast<NewEventEntry*>(&card);
        if (!event) return;
        event->CheckOpenEvents.Add([](std::string id, bool isFromEnlargeShrink) {
            if (auto* feed = HomeFeedCalls::Current())
                feed->CheckAndCloseOpenedEntries(id, isFromEnlargeShrink);
        });
    });
    if (!made) return;
    // Set after OnInit has run, so an event card cannot use its canvas there; the shake card gets
    // its own before OnInit.
    if (auto* event = dynamic_cast<NewEventEntry*>(made))
        event->homeScreenCanvas = templates_.homeCanvasGroup;
    HideNoEntriesText();
}

void QuestionEntryConstructor::CreateEntry(EntryPtr e) {
    if (!e || HasLiveCard(e)) return;
    FeedEntry* made = MakeCard(e);
    // Casting null gives null, so the one test below covers both a card that was not made and one
    // of another type.
    auto* question = dynamic_cast<NewQuestionEntry*>(made);
    if (!question) return;
    question->CheckOpenEntries.Add([](std::string id, bool isFromEnlargeShrink) {
        // Looked up when the card raises the event, not captured when it is made, so the call goes
        // to the feed that is current then.
        if (auto* home = HomeFeedCalls::Current())
            home->CheckAndCloseOpenedEntries(id, isFromEnlargeShrink);
    });
    question->homeScreenGroup = templates_.homeCanvasGroup;
}

void HighlightEntryConstructor::CreateEntry(EntryPtr e) {
    if (!e) return;
    auto* feed = HomeFeedCalls::Current();
    if (feed && e->_id && feed->GetEntry(*e->_id)) return;
    MakeCard(e);
}

bool ShakeEntryConstructor::AlreadyShaken(const Entities::Abstraction::Entry& e) {
    auto* shake = dynamic_cast<const Entities::Entries::ShakeEntry*>(&e);
    if (!shake || !shake->DashboardIds || shake->DashboardIds->empty()) return false;
    auto dashboard = DashboardManager::CurrentDashboard();
    // Without the player's own id there is nothing to look for, and the shake counts as not yet
    // shaken.
    if (!dashboard || !dashboard->_id) return false;
    const auto& ids = *shake->DashboardIds;
    return std::find(ids.begin(), ids.end(), dashboard->_id) != ids.end();
}

void ShakeEntryConstructor::CreateEntry(EntryPtr e) {
    if (!e || AlreadyShaken(*e)) return;
    auto* feed = HomeFeedCalls::Current();
    if (feed && e->_id && feed->GetEntry(*e->_id)) return;
    FeedEntry* made = MakeCard(e, [this](FeedEntry& card) {
        auto* shake = dynamic_cast<ShakeEntry*>(&card);
        if (!shake) return;
        shake->OpenCloseEntries.Add([](std::string id, bool isFromEnlargeShrink) {
            if (auto* home = HomeFeedCalls::Current())
                home->CheckAndCloseOpenedEntries(id, isFromEnlargeShrink);
        });
        shake->homeScreenCanvas = templates_.homeCanvasGroup;
    });
    if (made) HideNoEntriesText();
}

void EnvelopeFeedConstructor::OnNoLiveCard(const EntryPtr& e) {
    auto* feed = HomeFeedCalls::Current();
    // While the feed is still being built, a missing card does not show that it is out of date.
    if (!feed || !feed->IsFeedBuilt()) return;
    auto dashboard = DashboardManager::CurrentDashboard();
    // Having no dashboard counts as version 0, so that state too leads to one rebuild at most in a
    // row.
    int version = dashboard ? dashboard->Version : 0;
    if (rebuiltForVersion_ == version) return;
    // Recorded before the rebuild is asked for, so an update arriving during it is already held
    // back. After a rebuild at version 7, further envelopes without cards do nothing until the
    // version changes, say to 8.
    rebuiltForVersion_ = version;
    engine::Log::Info("No card for " + Describe(e) + ": the home is rebuilt.");
    Faces::Game().ClearAndUpdateHome();
}

void CampaignEntryConstructor::CreateEntry(EntryPtr e) {
    if (e && !HasLiveCard(e)) MakeCard(e);
}

void CampaignEntryConstructor::OnNoLiveCard(const EntryPtr&) {
    // Only prompts for an update and leaves the feed as it is, unlike the envelope kind, which
    // rebuilds the home itself.
    Faces::Game().LowerUpdateHomeTicker();
}

}  // namespace Vornak
