#pragma once
// The card constructors of the feed, one per entry kind. Each makes its card
// from the home screen's template for that kind, as the last child of the
// feed list, and updates the live card of an entry's _id in place.
#include <functional>
#include <optional>
#include <string>

#include "engine/Template.h"
#include "feed/FeedEntry.h"
#include "feed/HomeCardTemplates.h"
#include "feed/IEntryController.h"

namespace Vornak {

// What every constructor does; the kinds below add their own rules.
class FeedCardConstructor : public IEntryController {
public:
    using Prefab = engine::Template HomeCardTemplates::*;

    FeedCardConstructor(const HomeCardTemplates& templates, Prefab prefab)
        : templates_(templates), prefab_(prefab) {}

    void CreateEntry(EntryPtr e) override;
    void UpdateEntry(EntryPtr e) override;

protected:
    // The new card after its OnInit, or null (logged) when the template or
    // the feed list is missing or the template makes no card. beforeInit, when
    // given, gets the card before its OnInit.
    FeedEntry* MakeCard(const EntryPtr& e,
                        const std::function<void(FeedEntry&)>& beforeInit = nullptr);
    // UpdateEntry for an _id with no live card.
    virtual void OnNoLiveCard(const EntryPtr& /*e*/) {}
    // The feed holds a card of e's _id.
    static bool HasLiveCard(const EntryPtr& e);
    void HideNoEntriesText();

    const HomeCardTemplates& templates_;

private:
    Prefab prefab_;
};

class EventEntryConstructor final : public FeedCardConstructor {
public:
    explicit EventEntryConstructor(const HomeCardTemplates& t)
        : FeedCardConstructor(t, &HomeCardTemplates::newEventEntryPrefab) {}
    void CreateEntry(EntryPtr e) override;
};

// No second card for an _id that has a live one.
class HighlightEntryConstructor final : public FeedCardConstructor {
public:
    explicit HighlightEntryConstructor(const HomeCardTemplates& t)
        : FeedCardConstructor(t, &HomeCardTemplates::newHighlightEntryPrefab) {}
    void CreateEntry(EntryPtr e) override;
};

// No card for a shake the player has already shaken: one whose DashboardIds
// holds the player's own dashboard id. Those ids are other players' too, so
// they are never written to the log.
class ShakeEntryConstructor final : public FeedCardConstructor {
public:
    explicit ShakeEntryConstructor(const HomeCardTemplates& t)
        : FeedCardConstructor(t, &HomeCardTemplates::newShakeEntryPrefab) {}
    void CreateEntry(EntryPtr e) override;
    static bool AlreadyShaken(const Entities::Abstraction::Entry& e);
};

// No second card for an _id that has a live one.
class QuestionEntryConstructor final : public FeedCardConstructor {
public:
    explicit QuestionEntryConstructor(const HomeCardTemplates& t)
        : FeedCardConstructor(t, &HomeCardTemplates::newQuestionEntryPrefab) {}
    void CreateEntry(EntryPtr e) override;
};

class PrizeEntryConstructor final : public FeedCardConstructor {
public:
    explicit PrizeEntryConstructor(const HomeCardTemplates& t)
        : FeedCardConstructor(t, &HomeCardTemplates::newPrizeEntryPrefab) {}
};

class QuizEntryConstructor final : public FeedCardConstructor {
public:
    explicit QuizEntryConstructor(const HomeCardTemplates& t)
        : FeedCardConstructor(t, &HomeCardTemplates::quizEntryPrefab) {}
};

// A shake envelope without a live card means the feed is out of date: the
// whole home is rebuilt, but only once the feed has been built and at most
// once per dashboard version, so an envelope that never gets a card cannot
// rebuild the feed on every update.
class EnvelopeFeedConstructor final : public FeedCardConstructor {
public:
    explicit EnvelopeFeedConstructor(const HomeCardTemplates& t)
        : FeedCardConstructor(t, &HomeCardTemplates::EnvelopeFeedEntryPrefab) {}

protected:
    void OnNoLiveCard(const EntryPtr& e) override;

private:
    std::optional<int> rebuiltForVersion_;
};

// No second card for an _id that has a live one; a campaign without a live
// card offers the update-home prompt.
class CampaignEntryConstructor final : public FeedCardConstructor {
public:
    explicit CampaignEntryConstructor(const HomeCardTemplates& t)
        : FeedCardConstructor(t, &HomeCardTemplates::campaignEntryPrefab) {}
    void CreateEntry(EntryPtr e) override;

protected:
    void OnNoLiveCard(const EntryPtr& e) override;
};

}  // namespace Vornak
