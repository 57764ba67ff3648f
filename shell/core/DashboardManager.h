#pragma once
// The holder of the player's current dashboard and the one it replaced, kept
// in the app's state. Main thread only.
#include "backend/entities/Dashboard.h"

namespace Vornak {

class DashboardManager {
public:
    using DashboardPtr = std::shared_ptr<Entities::Dashboard>;

    static DashboardPtr CurrentDashboard();
    static DashboardPtr PreviousDashboard();
    // The held dashboard, if any, becomes the previous one.
    static void SetCurrentDashboard(DashboardPtr value);

    // True when the current dashboard's UserRights marks an administrator.
    static bool IsUserAdmin();
    static bool IsPlayerGuest();
};

}  // namespace Vornak
