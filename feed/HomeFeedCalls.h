#pragma once
// What the game manager and the feed's cards ask of the home feed. The home screen registers
// itself as the current one while it lives; until then nothing is current and
// the calls are skipped. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "backend/entities/Dashboard.h"

namespace Vornak {

class BlackList;
class FeedEntry;

class HomeFeedCalls {
public:
    virtual ~HomeFeedCalls() = default;

    // Updates the cards in place for a newer dashboard, at the dispatcher's
    // next turn: the holder's dashboard-set event for it runs first. Any thread.
    virtual void UpdateEntries(
        std::shared_ptr<Entities::Dashboard> dashboard,
        std::shared_ptr<Entities::Datas::FavoriteCompetitorLastResult> favoriteLastResult) = 0;
    // The player's energy, after the currencies arrived.
    virtual void CheckAllEventsStates(int playerEnergy) = 0;
    // Closes the open card, leaving the one with entryToIgnoreID alone.
    virtual void CheckAndCloseOpenedEntries(const std::string& entryToIgnoreID,
                                            bool isFromEnlargeShrink) = 0;
    // Switches every card online or offline.
    virtual void SetAllEntriesStatus(bool status) = 0;
    virtual void ClearHome() = 0;

    // A card registers itself once it shows its entry; the feed keeps the
    // first card of each _id only. A feed that lists no cards ignores it.
    virtual void AddNewFeedEntry(FeedEntry& /*card*/) {}
    // The one live card of that _id, or null (none, or more than one).
    virtual FeedEntry* GetEntry(const std::string& /*id*/) { return nullptr; }
    // The feed has been built and not cleared since.
    virtual bool IsFeedBuilt() const { return false; }
    // The number of live cards.
    virtual int TotalUpdateableEntries() const { return 0; }
    // Rebuilds the feed from the held dashboard; done runs once it is built.
    virtual void DownloadEvents(std::function<void()> /*done*/) {}
    // The home screen shows (its group is not fully transparent).
    virtual bool IsVisible() const { return false; }
    // The feed's block list, or null when it keeps none.
    virtual BlackList* Blacklist() { return nullptr; }

    // The registered feed, or null.
    static HomeFeedCalls* Current() { return current_; }
    // The feed registers itself (and null when it goes); registering replaces.
    static void SetCurrent(HomeFeedCalls* feed) { current_ = feed; }
    // Clears it only when `feed` is still the registered one.
    static void Unregister(HomeFeedCalls* feed) {
        if (current_ == feed) current_ = nullptr;
    }

private:
    static inline HomeFeedCalls* current_ = nullptr;
};

}  // namespace Vornak
