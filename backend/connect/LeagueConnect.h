#pragma once
// Threaded calls of leagues: lists, creation, joining, the administrator's
// decisions, updates and public leagues (see ThreadedCall.h).
#include <functional>
#include <string>

#include "backend/entities/League.h"
#include "backend/entities/PaginatedResponse.h"

namespace Vornak::Connect {

class LeagueConnect {
public:
    using Leagues = Json::List<Json::Ptr<Entities::League>>;
    using LeaguePage = Json::Ptr<PaginatedResponse<Json::Ptr<Entities::League>>>;

    // GET "/api/leagues/?skip={skip}&limit={limit}".
    static void GetLeagues(std::string token, int skip, int limit,
                           std::function<void(std::string, Leagues)> action);
    // POST "/api/createleague" {nameLeague, dateEnd, image, tournamentsLeague} (off).
    static void CreateLeague(std::string nameLeague, Json::DateTime dateEnd, Json::Text image,
                             Json::List<Json::Ptr<Entities::TournamentLeague>> tournamentsLeague,
                             std::string token, std::function<void(std::string, bool)> action);
    // POST "/api/requestToEnterLeague" {idLeague} (off).
    static void RequestToEnterLeague(std::string idLeague, std::string token,
                                     std::function<void(std::string, bool)> action);
    // POST "/api/changeStatusParticipant" {idLeague, idDashboardParticipants,
    // competitorLeagueStatus} (off).
    static void ChangeParticipantStatus(
        std::string idLeague, Json::List<Json::Text> idDashboardParticipants,
        Entities::Enums::CompetitorLeagueStatus competitorLeagueStatus, std::string token,
        std::function<void(std::string, LeaguePage)> action);
    // POST "/api/changeAllStatusParticipants" {idLeague, competitorLeagueStatus} (off).
    static void ChangeAllStatusParticipants(
        std::string idLeague, Entities::Enums::CompetitorLeagueStatus competitorLeagueStatus,
        std::string token, std::function<void(std::string, LeaguePage)> action);
    // POST "/api/leagues/update" with the package (default writing).
    static void UpdateLeague(Json::Ptr<Entities::Packages::UpdateLeaguePackage> leaguePackage,
                             std::string token, std::function<void(std::string, bool)> action);
    // GET "/api/leagues/get/publicleagues?skip={skip}&limit={limit}": a plain
    // array, or the list of a page.
    static void GetPublicLeagues(std::string token, int skip, int limit,
                                 std::function<void(std::string, Leagues)> action);
};

}  // namespace Vornak::Connect
