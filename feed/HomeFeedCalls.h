#pragma once
// What the game manager asks of the home feed. The home screen registers
// itself as the current one while it lives; until then nothing is current and
// the calls are skipped. Main thread only.
#include <memory>
#include <string>

#include "backend/entities/Dashboard.h"

namespace Vornak {

class HomeFeedCalls {
public:
    virtual ~HomeFeedCalls() = default;

    // Updates the cards in place for a newer dashboard. The game manager
    // calls it at the dispatcher's turn after the holder has raised its
    // dashboard-set event for that dashboard.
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
