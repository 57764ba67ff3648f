#pragma once
// Threaded calls of the search: a user's tournament, tournaments by text or
// all of them, content by code, and competitor choices (see ThreadedCall.h).
#include <functional>
#include <string>

#include "backend/entities/League.h"

namespace Vornak::Connect {

class SearchConnect {
public:
    using Tournaments = Json::List<Json::Ptr<Entities::Tournament>>;

    // POST "/api/search/getUserTournaments" {idDashboard, idTournament} (off).
    static void GetUserTournaments(
        std::string idDashboard, std::string idTournament, std::string token,
        std::function<void(std::string, Json::Ptr<Entities::UserTournament>)> action);
    // GET "/api/searchForTournament/{text}", the text as one encoded segment.
    static void SearchForTournaments(std::string description, std::string token,
                                     std::function<void(std::string, Tournaments)> action);
    // GET "/api/searchForAllTournaments/".
    static void SearchForAllTournaments(std::string token,
                                        std::function<void(std::string, Tournaments)> action);
    // GET "/api/code/{text}", the text encoded.
    static void SearchForCode(
        std::string description, std::string token,
        std::function<void(std::string, Json::Ptr<Entities::Abstraction::Content>)> action);
    // POST "/api/search/saveStatusCompetitors" with the tournament (off).
    static void SaveStatusCompetitors(Json::Ptr<Entities::UserTournament> userTournament,
                                      std::string token,
                                      std::function<void(std::string, bool)> action);
};

}  // namespace Vornak::Connect
