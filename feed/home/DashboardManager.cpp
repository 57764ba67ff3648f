/*
 * Swaps the shared dashboards and answers questions about the player from the current one; with
 * none held, both answers are false.
 */
#include "feed/home/DashboardManager.h"

#include "engine/Log.h"

namespace Vornak {

void DashboardManager::SetCurrentDashboard(DashboardPtr value) {
    State& s = state();
    // Setting null after A makes A the previous one, and the next set leaves it there.
    if (s.current) s.previous = s.current;
    s.current = std::move(value);
}

bool DashboardManager::IsUserAdmin() {
    auto dashboard = state().current;
    if (!dashboard) return false;
    engine::Log::Debug("User rights: " + std::to_string(dashboard->UserRights));
    return dashboard->UserRights == -1;
}

bool DashboardManager::IsPlayerGuest() {
    auto dashboard = state().current;
    return dashboard && dashboard->Player && !dashboard->Player->IsRegistered;
}

}  // namespace Vornak
