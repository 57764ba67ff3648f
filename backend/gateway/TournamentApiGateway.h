#pragma once
// The active tournaments.
#include "backend/entities/Tournament.h"
#include "backend/gateway/ApiGateway.h"

namespace Vornak::Gateway {

class TournamentApiGateway : public ApiGateway {
public:
    // GET "/api/tournaments/active", run as a nested step of this routine.
    static engine::Routine GetActiveTournaments(
        Action<Json::List<Json::Ptr<Entities::UserTournament>>> OnSuccess, ErrorAction OnError);
};

}  // namespace Vornak::Gateway
