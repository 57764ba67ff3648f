#include "shell/core/DashboardManager.h"

#include "engine/Log.h"
#include "shell/core/AppState.h"

namespace Vornak {

DashboardManager::DashboardPtr DashboardManager::CurrentDashboard() {
    return AppState::Get().dashboards.current;
}

DashboardManager::DashboardPtr DashboardManager::PreviousDashboard() {
    return AppState::Get().dashboards.previous;
}

void DashboardManager::SetCurrentDashboard(DashboardPtr value) {
    auto& s = AppState::Get().dashboards;
    if (s.current) s.previous = s.current;
    s.current = std::move(value);
}

bool DashboardManager::IsUserAdmin() {
    auto dashboard = CurrentDashboard();
    if (!dashboard) return false;
    engine::Log::Debug("User rights: " + std::to_string(dashboard->UserRights));
    return dashboard->UserRights == -1;
}

bool DashboardManager::IsPlayerGuest() {
    auto dashboard = CurrentDashboard();
    return dashboard && dashboard->Player && !dashboard->Player->IsRegistered;
}

}  // namespace Vornak
