/*
 * Coroutines that build a request from their arguments and then await it. Two of them write a
 * small JSON object into a JsonText, one sends the caller's record itself, and one is a GET that
 * delivers plain text. The callbacks are moved into the inner routine, so a method must not touch
 * them afterwards.
 */
#include "backend/gateway/SearchApiGateway.h"

#include "backend/gateway/GatewayHooks.h"
#include "backend/http/JsonObject.h"

namespace Vornak::Gateway {

using Trelmo::Request::JsonObject;

engine::Routine SearchApiGateway::GetUserContent(std::string id, TextAction action,
                                                 ErrorAction error) {
    engine::Routine request =
        Get("/api/content-code/access-content/" + Segment(id), std::move(action), std::move(error));
    co_await std::move(request);
}

engine::Routine SearchApiGateway::RequestJoinUserLeague(std::string idLeague, Action<bool> action,
                                                        ErrorAction error) {
    JsonText body{JsonObject().Add("idLeague", idLeague).Text()};
    engine::Routine request = Post<JsonText, bool>("/api/requestToEnterLeague", body,
                                                   std::move(action), std::move(error));
    co_await std::move(request);
}

engine::Routine SearchApiGateway::PostUserTournamentRequest(
    Json::Ptr<Entities::MongoDB::Shared> tournament,
    Action<Json::Ptr<Entities::UserTournament>> action, ErrorAction error) {
    // The dashboard id comes from the current GatewayHooks and not from the caller, so a hook must
    // be able to supply it by the time this routine runs. A null tournament does not stop the
    // request: idTournament is then a default Json::Text.
    JsonText body{JsonObject()
                      .Add("idDashboard", GatewayHooks::Current().HeldDashboardId())
                      .Add("idTournament", tournament ? tournament->_id : Json::Text())
                      .Text()};
    engine::Routine request = Post<JsonText, Json::Ptr<Entities::UserTournament>>(
        "/api/search/getUserTournaments", body, std::move(action), std::move(error));
    co_await std::move(request);
}

engine::Routine SearchApiGateway::SaveCompetitorStatus(
    Json::Ptr<Entities::UserTournament> tournament, Action<bool> action, ErrorAction error) {
    // The pointer itself is the body type, so a null tournament is passed on to Post and not
    // caught here.
    engine::Routine request = Post<Json::Ptr<Entities::UserTournament>, bool>(
        "/api/search/saveStatusCompetitors", tournament, std::move(action), std::move(error));
    co_await std::move(request);
}

}  // namespace Vornak::Gateway
