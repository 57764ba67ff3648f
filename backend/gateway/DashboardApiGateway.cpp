/*
 * Builds the dashboard requests and hands each to the base Get or Post with the reply type its
 * callback takes. Path and query values are joined into the address, while larger inputs go into a
 * JSON body. The latest-version request also depends on GatewayHooks, which supplies the version
 * of the dashboard now held.
 */
#include "backend/gateway/DashboardApiGateway.h"

#include "backend/gateway/GatewayHooks.h"
#include "backend/http/JsonObject.h"

namespace Vornak::Gateway {

using Trelmo::Request::JsonObject;

engine::Routine DashboardApiGateway::GetDashboard(std::string idDashboard,
                                                  Action<Json::Ptr<Entities::Dashboard>> action) {
    return Get<Json::Ptr<Entities::Dashboard>>("/api/dashboard/" + idDashboard, std::move(action));
}

engine::Routine DashboardApiGateway::PostLatestDashboard(
    std::string idDashboard, int localizationVersion, bool longPollingActive,
    Action<Json::Ptr<Entities::Datas::DashboardAndLocalizationData>> action, ErrorAction Error) {
    // This is a plain function, not a coroutine, so the held version is read at the call and not
    // when the request runs. The hooks are for the main thread only, so call it there. With no
    // version hook set, 0 is sent.
    JsonText body{JsonObject()
                      .Add("idDashboard", idDashboard)
                      .Add("localizationVersion", localizationVersion)
                      .Add("version", GatewayHooks::Current().HeldDashboardVersion())
                      .Add("flag_longPolling", longPollingActive)
                      .Text()};
    // The same flag goes into the body and the request options, so the back end and the client
    // agree on whether this is a long poll.
    return Post<JsonText, Json::Ptr<Entities::Datas::DashboardAndLocalizationData>>(
        "/api/dashboard/lastVersion", body, std::move(action), std::move(Error),
        {.longPoll = longPollingActive});
}

engine::Routine DashboardApiGateway::GetCurrencies(Action<Json::Ptr<Entities::Currencies>> action) {
    return Get<Json::Ptr<Entities::Currencies>>("/api/dashboard/info/currencies",
                                                std::move(action));
}

engine::Routine DashboardApiGateway::GetNotifications(int notificationCountToGet, std::string type,
                                                      Action<NotificationList> action) {
    // A count of 5 and type "news" end the address with "count=5&type=news".
    return Get<NotificationList>("/api/dashboard/notification/load?count=" +
                                     std::to_string(notificationCountToGet) + "&type=" + type,
                                 std::move(action));
}

engine::Routine DashboardApiGateway::GetDashboardAuthentication(
    int version, std::string token, Action<Json::Ptr<AuthenticationPackage>> result,
    ErrorAction error) {
    // Version 2 gives "/api/auth/2/" followed by the token as one encoded segment.
    std::string endpoint = "/api/auth/" + std::to_string(version) + "/" + Segment(token);
    // The token is part of the address, so it is also named as the secret to keep it out of the
    // log.
    return Get<Json::Ptr<AuthenticationPackage>>(endpoint, std::move(result), std::move(error),
                                                 {.secret = token});
}

engine::Routine DashboardApiGateway::GetLeagueNotifications(Action<int> notificationCount,
                                                            ErrorAction error) {
    return Get<int>("/api/leagues/get/participantsToBeAcceptedCount", std::move(notificationCount),
                    std::move(error));
}

engine::Routine DashboardApiGateway::EnterAsUnnamedGuest(std::string oneSignalAppId,
                                                         TextAction action, ErrorAction error) {
    return Post("/api/dashboard/enter-as-unnamed-guest",
                JsonText{JsonObject().Add("oneSignalAppId", oneSignalAppId).Text()},
                std::move(action), std::move(error));
}

}  // namespace Vornak::Gateway
