/*
 * Builds the league requests and passes them to the base Get and Post with the reply type each
 * callback expects. Joining and leaving send a JSON body and read a bool back; the reads are GETs
 * with their parameters in the path and query. Paged reads share one helper, so skip and limit are
 * written the same way in each.
 */
#include "backend/gateway/LeagueApiGateway.h"

#include "backend/http/JsonObject.h"

namespace Vornak::Gateway {

using Trelmo::Request::JsonObject;

namespace {
// Starts with "?", so it must come last, on a path that has no query yet. Skip 20 and limit 10
// give "?skip=20&limit=10".
std::string page(int skip, int limit) {
    return "?skip=" + std::to_string(skip) + "&limit=" + std::to_string(limit);
}
}  // namespace

engine::Routine LeagueApiGateway::PostLeagueJoinRequest(std::string idLeague, std::string accessKey,
                                                        Action<bool> OnSuccess,
                                                        ErrorAction OnError) {
    JsonText body{JsonObject().Add("idLeague", idLeague).Add("accessKey", accessKey).Text()};
    // The bool is the parsed reply, not a sign that the request got through; a failed request goes
    // to OnError.
    return Post<JsonText, bool>("/api/requestToEnterLeague", body, std::move(OnSuccess),
                                std::move(OnError));
}

engine::Routine LeagueApiGateway::PostLeagueExitRequest(std::string idLeague,
                                                        Action<bool> OnSuccess,
                                                        ErrorAction OnError) {
    JsonText body{JsonObject().Add("idLeague", idLeague).Text()};
    return Post<JsonText, bool>("/api/exitLeague", body, std::move(OnSuccess), std::move(OnError));
}

engine::Routine LeagueApiGateway::GetLeague(std::string idLeague, Action<LeaguePage> OnSuccess,
                                            ErrorAction OnError) {
    // Asks for the first page: skip 0, limit 10. Five arguments select the other overload, so this
    // doesn't call itself.
    return GetLeague(std::move(idLeague), 0, 10, std::move(OnSuccess), std::move(OnError));
}

engine::Routine LeagueApiGateway::GetLeague(std::string idLeague, int skip, int limit,
                                            Action<LeaguePage> OnSuccess, ErrorAction OnError) {
    // League "abc" with skip 10 and limit 10 gives "/api/getLeague/abc?skip=10&limit=10".
    return Get<LeaguePage>("/api/getLeague/" + idLeague + page(skip, limit), std::move(OnSuccess),
                           std::move(OnError));
}

engine::Routine LeagueApiGateway::GetLeagueNotifications(
    Action<Json::List<Json::Ptr<Entities::LeaguesNotifications>>> OnSuccess, ErrorAction OnError) {
    return Get<Json::List<Json::Ptr<Entities::LeaguesNotifications>>>(
        "/api/leagues/get/participantsToBeAcceptedCount", std::move(OnSuccess), std::move(OnError));
}

engine::Routine LeagueApiGateway::GetPublicLeagues(int skip, int limit,
                                                   Action<PublicLeaguesPage> OnSuccess,
                                                   ErrorAction OnError) {
    return Get<PublicLeaguesPage>("/api/leagues/get/publicleagues" + page(skip, limit),
                                  std::move(OnSuccess), std::move(OnError));
}

engine::Routine LeagueApiGateway::GetHomeLeagues(
    Action<Json::List<Json::Ptr<Entities::LeagueInfo>>> action, ErrorAction error,
    bool showLoading) {
    // The overlay is chosen per call, through the request options.
    return Get<Json::List<Json::Ptr<Entities::LeagueInfo>>>(
        "/api/leagues/home", std::move(action), std::move(error), {.showLoading = showLoading});
}

engine::Routine LeagueApiGateway::GetWaitingParticipants(
    std::string leagueId, int skip, int limit,
    Action<Json::List<Json::Ptr<Entities::LeagueDashboard>>> waitingPariticipants,
    ErrorAction error) {
    // The id sits in the middle of this path, so the page query is added after the fixed ending.
    return Get<Json::List<Json::Ptr<Entities::LeagueDashboard>>>(
        "/api/league/" + leagueId + "/admin/awaiting-approval" + page(skip, limit),
        std::move(waitingPariticipants), std::move(error));
}

}  // namespace Vornak::Gateway
