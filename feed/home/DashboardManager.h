#pragma once
// The process-wide holder of the player's current dashboard and the one it
// replaced. Main thread only.
#include "backend/entities/Dashboard.h"

namespace Vornak {

class DashboardManager {
public:
    using DashboardPtr = std::shared_ptr<Entities::Dashboard>;

    static DashboardPtr CurrentDashboard() { return state().current; }
    static DashboardPtr PreviousDashboard() { return state().previous; }
    // The held dashboard, if any, becomes the previous one.
    static void SetCurrentDashboard(DashboardPtr value);

    // True when the current dashboard's UserRights marks an administrator.
    static bool IsUserAdmin();
    static bool IsPlayerGuest();

    static void ResetForTests() { state() = {}; }

private:
    struct State {
        DashboardPtr previous;
        DashboardPtr current;
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace Vornak
