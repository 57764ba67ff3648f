#pragma once
// The dashboard, its latest version (the long poll), balances, notifications,
// the session check, league join requests awaiting approval and the unnamed
// guest.
#include <string>

#include "backend/entities/AuthenticationPackage.h"
#include "backend/entities/Dashboard.h"
#include "backend/gateway/ApiGateway.h"

namespace Vornak::Gateway {

class DashboardApiGateway : public ApiGateway {
public:
    using NotificationList = Json::List<Json::Ptr<Entities::Abstraction::Notification>>;

    // GET "/api/dashboard/{id}"; typed, no error callback.
    static engine::Routine GetDashboard(std::string idDashboard,
                                        Action<Json::Ptr<Entities::Dashboard>> action);
    // POST "/api/dashboard/lastVersion" {idDashboard, localizationVersion,
    // version, flag_longPolling}; version is the held dashboard's, read now.
    static engine::Routine PostLatestDashboard(
        std::string idDashboard, int localizationVersion, bool longPollingActive,
        Action<Json::Ptr<Entities::Datas::DashboardAndLocalizationData>> action, ErrorAction Error);
    // GET "/api/dashboard/info/currencies"; typed, no error callback.
    static engine::Routine GetCurrencies(Action<Json::Ptr<Entities::Currencies>> action);
    // GET "/api/dashboard/notification/load?count={n}&type={type}"; no error callback.
    static engine::Routine GetNotifications(int notificationCountToGet, std::string type,
                                            Action<NotificationList> action);
    // GET "/api/auth/{version}/{token}"; the token never reaches the log.
    static engine::Routine GetDashboardAuthentication(
        int version, std::string token, Action<Json::Ptr<AuthenticationPackage>> result,
        ErrorAction error);
    // GET "/api/leagues/get/participantsToBeAcceptedCount", read as a number.
    static engine::Routine GetLeagueNotifications(Action<int> notificationCount, ErrorAction error);
    // POST "/api/dashboard/enter-as-unnamed-guest" {oneSignalAppId}; text.
    static engine::Routine EnterAsUnnamedGuest(std::string oneSignalAppId, TextAction action,
                                               ErrorAction error);
};

}  // namespace Vornak::Gateway
