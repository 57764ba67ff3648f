/*
 * Compares the previous and the current dashboard at each dashboard-set event and raises the
 * update-home prompt at most once for it. The entry lists are subtracted from each other by _id in
 * both directions, giving first what went and then what came. Two constant tables then decide by
 * kind whether such a leftover matters, and one that does is enough. Nothing is kept between
 * events except the connection itself.
 */
#include "feed/HomeEntryUpdater.h"

#include <unordered_set>

#include "engine/Log.h"
#include "feed/EntryIDComparer.h"
#include "feed/EntryTypeName.h"
#include "feed/HomeFeedCalls.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/Faces.h"

namespace Vornak {

const std::map<HomeEntryUpdater::EntryType, HomeEntryUpdater::Updateable>
    HomeEntryUpdater::entryUpdateTable = {
        {EntryType::Event, Updateable::Yes},         {EntryType::Highlight, Updateable::Yes},
        {EntryType::Prize, Updateable::No},          {EntryType::Question, Updateable::Yes},
        {EntryType::Shake, Updateable::ByShakeType}, {EntryType::Envelope, Updateable::No},
        {EntryType::Quiz, Updateable::Yes},          {EntryType::ShakeEnvelope, Updateable::No},
        {EntryType::Campaign, Updateable::Yes},
};

const std::map<HomeEntryUpdater::ShakeType, bool> HomeEntryUpdater::shakeUpdateTable = {
    {ShakeType::Sponsored, true}, {ShakeType::Event, true},     {ShakeType::Question, true},
    {ShakeType::Time, true},      {ShakeType::Lightning, true},
};

HomeEntryUpdater::HomeEntryUpdater() {
    listening_ = DashboardManager::OnDashboardSet().Connect(
        [this](DashboardPtr previous, DashboardPtr current) {
            CheckHomeEntries(previous, current);
        });
    engine::Log::Info("Home entry updater initialized.");
}

void HomeEntryUpdater::StopListening() {
    listening_.Disconnect();
}

void HomeEntryUpdater::CheckHomeEntries(const DashboardPtr& currentDashboard,
                                        const DashboardPtr& newDashboard) {
    // The first set without a stored copy carries no previous dashboard, and a
    // holder may raise the event with no current one: nothing to compare.
    if (!currentDashboard || !newDashboard) return;
    if (!currentDashboard->Entries || !newDashboard->Entries) return;
    // A new dashboard with version 0 is not compared, even when its entries differ from the
    // previous ones.
    if (newDashboard->Version == 0) return;

    if (!currentDashboard->Entries->empty() || !newDashboard->Entries->empty()) {
        // Removed entries are checked first, and the return keeps a second prompt from being
        // raised for the same event. With A and B before and B and C now, A is checked; C is
        // checked only if A did not count.
        if (HasUpdatedHome(GetLeftoverEntries(*currentDashboard, *newDashboard))) return;
        HasUpdatedHome(GetLeftoverEntries(*newDashboard, *currentDashboard));
        return;
    }
    // No entries on either side, yet the feed may still show cards of before.
    const HomeFeedCalls* feed = HomeFeedCalls::Current();
    if (feed && feed->TotalUpdateableEntries() >= 1) Faces::Game().LowerUpdateHomeTicker();
}

std::vector<HomeEntryUpdater::EntryPtr> HomeEntryUpdater::GetLeftoverEntries(
    const Entities::Dashboard& firstDashboard, const Entities::Dashboard& secondDashboard) {
    std::vector<EntryPtr> leftover;
    if (!firstDashboard.Entries) return leftover;
    std::unordered_set<EntryPtr, EntryIDComparer, EntryIDComparer> seen;
    if (secondDashboard.Entries)
        seen.insert(secondDashboard.Entries->begin(), secondDashboard.Entries->end());
    // The set already holds the second list, so insert fails both for a shared _id and for one met
    // earlier in this loop. First list A, B, A, C against second list B gives A, C.
    for (const EntryPtr& entry : *firstDashboard.Entries)
        if (seen.insert(entry).second) leftover.push_back(entry);
    return leftover;
}

bool HomeEntryUpdater::HasUpdatedHome(const std::vector<EntryPtr>& entryList) {
    if (entryList.empty() || !IsEntryGoingToUpdate(entryList)) return false;
    Faces::Game().LowerUpdateHomeTicker();
    return true;
}

bool HomeEntryUpdater::IsEntryGoingToUpdate(const std::vector<EntryPtr>& entryList) {
    for (const EntryPtr& entry : entryList) {
        // An absent element has no kind and shows nothing.
        if (!entry) continue;
        if (IsUpdateable(*entry)) return true;
        engine::Log::Info("Entry: {0}", EntryTypeName(entry->EntryType));
    }
    return false;
}

bool HomeEntryUpdater::IsUpdateable(const Entities::Abstraction::Entry& entry) {
    auto row = entryUpdateTable.find(entry.EntryType);
    if (row == entryUpdateTable.end()) return false;
    if (row->second != Updateable::ByShakeType) return row->second == Updateable::Yes;
    // The kind is only a field of the entry, so the object's real type is tested before its
    // ShakeType is read; an entry marked as a shake that is no ShakeEntry is not updateable.
    const auto* shake = dynamic_cast<const Entities::Entries::ShakeEntry*>(&entry);
    if (!shake) return false;
    auto shakeRow = shakeUpdateTable.find(shake->ShakeType);
    return shakeRow != shakeUpdateTable.end() && shakeRow->second;
}

}  // namespace Vornak
