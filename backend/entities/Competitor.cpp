/*
 * Places the JSON definitions of the shared base and of the sport, competitor and tournament
 * records in their declaring namespaces.
 */
#include "backend/entities/Tournament.h"

namespace Vornak::Entities::MongoDB {

VORNAK_JSON_DEFINE(Shared)

}  // namespace Vornak::Entities::MongoDB

namespace Vornak::Entities {

VORNAK_JSON_DEFINE(Sport)
VORNAK_JSON_DEFINE(Competitor)
VORNAK_JSON_DEFINE(Tournament)
VORNAK_JSON_DEFINE(TournamentLeague)
VORNAK_JSON_DEFINE(UserCompetitorTournament)
VORNAK_JSON_DEFINE(UserTournament)

}  // namespace Vornak::Entities
