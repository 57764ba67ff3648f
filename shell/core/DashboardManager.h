#pragma once
// The one process-wide holder of the player's current dashboard and the one it
// replaced. It keeps the stored copy ("serializedDashboard") up to date, raises
// OnDashboardSet(previous, current) on every set, answers the player
// predicates and wraps the dashboard requests as routines. Its state lives in
// the app's state, so it outlives a reload of the scene. Main thread only.
#include <memory>
#include <string>

#include "backend/entities/Dashboard.h"
#include "backend/gateway/DashboardApiGateway.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace Vornak {

class DashboardManager {
public:
    using DashboardPtr = std::shared_ptr<Entities::Dashboard>;
    // Listeners take (previous, current); either may be absent.
    using DashboardEventManager = engine::Event<DashboardPtr, DashboardPtr>;

    static constexpr const char* serializedDashboardKey = "serializedDashboard";

    static DashboardEventManager& OnDashboardSet();

    static DashboardPtr CurrentDashboard();
    static DashboardPtr PreviousDashboard();
    // The held dashboard, if any, becomes the previous one; writing while
    // nothing is held leaves the previous one as it was.
    static void SetCurrentDashboard(DashboardPtr value);

    // A dashboard without an entry list never replaces the held one; the
    // event is raised after the new one is current; the stored copy is
    // rewritten only when its key exists.
    static void SetDashboard(DashboardPtr dash);
    static DashboardPtr SyncDashboard(DashboardPtr newDashboard);
    static void SaveLocalDashboard(const DashboardPtr& localDash);
    // Absent, with a log line, when the stored copy does not read.
    static DashboardPtr LoadLocalDashboard();
    static void VerifyDashboard();

    // All answer false when no dashboard or no player is held.
    static bool PlayerIsGuest();  // reloads the stored copy first when nothing is held
    static bool IsPlayerGuest();
    static bool IsPlayerUnnamedGuest();
    static bool IsPlayerNamed();
    static bool EmailConfirmed();      // reloads first
    static bool CellphoneConfirmed();  // reloads first
    static bool IsUserAdmin();

    // With an empty id each yields once and ends without calling back.
    static engine::Routine GetUserDashboard(
        std::string idDashboard,
        Gateway::ApiGateway::Action<Json::Ptr<Entities::Dashboard>> action);
    static engine::Routine GetLatestDashboard(
        std::string idDashboard, int localizationData, bool longPollingActive,
        Gateway::ApiGateway::Action<Json::Ptr<Entities::Datas::DashboardAndLocalizationData>>
            action,
        Gateway::ApiGateway::ErrorAction Error);
    static engine::Routine GetLeagueNotifications(
        Gateway::ApiGateway::Action<int> notificationCount, Gateway::ApiGateway::ErrorAction error);
    static engine::Routine GetCurrencies(
        Gateway::ApiGateway::Action<Json::Ptr<Entities::Currencies>> action);
};

}  // namespace Vornak
