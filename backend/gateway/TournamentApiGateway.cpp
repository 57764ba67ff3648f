/*
 * Awaits a single GET that takes no parameters. Both callbacks move into the inner routine, and
 * this one stays unfinished until that has ended.
 */
#include "backend/gateway/TournamentApiGateway.h"

namespace Vornak::Gateway {

engine::Routine TournamentApiGateway::GetActiveTournaments(
    Action<Json::List<Json::Ptr<Entities::UserTournament>>> OnSuccess, ErrorAction OnError) {
    engine::Routine request = Get<Json::List<Json::Ptr<Entities::UserTournament>>>(
        "/api/tournaments/active", std::move(OnSuccess), std::move(OnError));
    co_await std::move(request);
}

}  // namespace Vornak::Gateway
