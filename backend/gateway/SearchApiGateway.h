#pragma once
// Content codes, join requests, a user's tournament and its competitor
// choices. Each method is a routine that builds its request when it starts.
#include <string>

#include "backend/entities/Tournament.h"
#include "backend/gateway/ApiGateway.h"

namespace Vornak::Gateway {

class SearchApiGateway : public ApiGateway {
public:
    // GET "/api/content-code/access-content/{code}", the code encoded; text.
    static engine::Routine GetUserContent(std::string id, TextAction action, ErrorAction error);
    // POST "/api/requestToEnterLeague" {idLeague}.
    static engine::Routine RequestJoinUserLeague(std::string idLeague, Action<bool> action,
                                                 ErrorAction error);
    // POST "/api/search/getUserTournaments" {idDashboard (the held dashboard's,
    // read when it starts), idTournament}.
    static engine::Routine PostUserTournamentRequest(
        Json::Ptr<Entities::MongoDB::Shared> tournament,
        Action<Json::Ptr<Entities::UserTournament>> action, ErrorAction error);
    // POST "/api/search/saveStatusCompetitors" with the UserTournament.
    static engine::Routine SaveCompetitorStatus(Json::Ptr<Entities::UserTournament> tournament,
                                                Action<bool> action, ErrorAction error);
};

}  // namespace Vornak::Gateway
