/*
 * Two coroutines that build a GET path from ids, move the callbacks into the inner request and
 * await it.
 */
#include "backend/gateway/TopTenApiGateway.h"

namespace Vornak::Gateway {

engine::Routine TopTenApiGateway::GetLeaguesWithTournament(
    std::string eventId, Action<Json::List<Json::Ptr<Entities::League>>> action,
    ErrorAction error) {
    engine::Routine request = Get<Json::List<Json::Ptr<Entities::League>>>(
        "/api/event/leagues/" + eventId, std::move(action), std::move(error));
    co_await std::move(request);
}

engine::Routine TopTenApiGateway::GetTopTen(
    std::string eventId, std::string leagueId,
    Action<Json::Ptr<Entities::ParticipantsLeagueResult>> action, ErrorAction error) {
    // Event id first, then league id, with ";" between them: "e1" and "l2" end the path in
    // "/e1;l2". Swapped arguments would still compile.
    engine::Routine request = Get<Json::Ptr<Entities::ParticipantsLeagueResult>>(
        "/api/event/leagues/playersanswers/" + eventId + ";" + leagueId, std::move(action),
        std::move(error));
    co_await std::move(request);
}

}  // namespace Vornak::Gateway
