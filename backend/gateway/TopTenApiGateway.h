#pragma once
// The leagues of an event and a league's top-ten answers. Routines that build
// their request when they start.
#include <string>

#include "backend/entities/League.h"
#include "backend/gateway/ApiGateway.h"

namespace Vornak::Gateway {

class TopTenApiGateway : public ApiGateway {
public:
    // GET "/api/event/leagues/{eventId}".
    static engine::Routine GetLeaguesWithTournament(
        std::string eventId, Action<Json::List<Json::Ptr<Entities::League>>> action,
        ErrorAction error);
    // GET "/api/event/leagues/playersanswers/{eventId};{leagueId}", one segment.
    static engine::Routine GetTopTen(std::string eventId, std::string leagueId,
                                     Action<Json::Ptr<Entities::ParticipantsLeagueResult>> action,
                                     ErrorAction error);
};

}  // namespace Vornak::Gateway
