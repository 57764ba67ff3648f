/*
 * Compares the entry ids of each newly set dashboard with those of the one before it, and raises
 * the update-home prompt when an id is new.
 */
#include "feed/NewEntryPromptStandIn.h"

#include <set>
#include <string>

#include "shell/core/Faces.h"

namespace Vornak {

bool NewEntryPromptStandIn::HasNewEntry(const DashboardManager::DashboardPtr& previous,
                                        const DashboardManager::DashboardPtr& current) {
    // Without a previous dashboard there is nothing to compare, so no prompt is raised.
    if (!previous || !current || !current->Entries) return false;
    std::set<std::string> seen;
    // A previous dashboard without a list counts as empty.
    if (previous->Entries)
        for (const auto& entry : *previous->Entries)
            if (entry && entry->_id) seen.insert(*entry->_id);
    for (const auto& entry : *current->Entries)
        if (entry && entry->_id && !seen.contains(*entry->_id)) return true;
    return false;
}

void NewEntryPromptStandIn::OnCreated() {
    listening_ = DashboardManager::OnDashboardSet().Connect(
        [](DashboardManager::DashboardPtr previous, DashboardManager::DashboardPtr current) {
            if (HasNewEntry(previous, current)) Faces::Game().LowerUpdateHomeTicker();
        });
}

}  // namespace Vornak
