#pragma once
// The feed's change detector. Cards are updated in place and never come or go
// by themselves, so on every dashboard-set event this decides whether the set
// of entries that matter changed and, if so, asks for the update-home prompt,
// whose button rebuilds the feed. Main thread only.
#include <map>
#include <memory>
#include <vector>

#include "backend/entities/Dashboard.h"
#include "engine/Event.h"

namespace Vornak {

class HomeEntryUpdater {
public:
    using EntryPtr = std::shared_ptr<Entities::Abstraction::Entry>;
    using DashboardPtr = std::shared_ptr<Entities::Dashboard>;
    using EntryType = Entities::Enums::EntryType;
    using ShakeType = Entities::Enums::ShakeType;

    // Whether an entry's coming or going changes what the feed shows; a shake
    // is decided by its kind of shake.
    enum class Updateable { No, Yes, ByShakeType };

    static const std::map<EntryType, Updateable> entryUpdateTable;
    // A shake kind without a row is not updateable.
    static const std::map<ShakeType, bool> shakeUpdateTable;

    // Starts listening to the dashboard-set event.
    HomeEntryUpdater();
    ~HomeEntryUpdater() = default;
    // The listener holds this object's address.
    HomeEntryUpdater(const HomeEntryUpdater&) = delete;
    HomeEntryUpdater& operator=(const HomeEntryUpdater&) = delete;

    void StopListening();

    // currentDashboard is the event's previous dashboard, newDashboard its
    // current one. Either absent, or either without an entry list: nothing.
    void CheckHomeEntries(const DashboardPtr& currentDashboard, const DashboardPtr& newDashboard);

    // The entries of the first dashboard whose _id the second lacks, in the
    // first one's order, each _id once. An absent list counts as empty.
    static std::vector<EntryPtr> GetLeftoverEntries(const Entities::Dashboard& firstDashboard,
                                                    const Entities::Dashboard& secondDashboard);
    // Asks for the prompt, and answers true, when the list holds an updateable
    // entry.
    bool HasUpdatedHome(const std::vector<EntryPtr>& entryList);
    // True at the first updateable entry; each entry passed before it is
    // logged as "Entry: <kind>".
    static bool IsEntryGoingToUpdate(const std::vector<EntryPtr>& entryList);

private:
    static bool IsUpdateable(const Entities::Abstraction::Entry& entry);

    engine::ScopedConnection listening_;
};

}  // namespace Vornak
