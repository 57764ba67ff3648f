#pragma once
// Joining and leaving leagues, league pages, pending approvals, public and
// home leagues.
#include <string>

#include "backend/entities/League.h"
#include "backend/entities/PaginatedResponse.h"
#include "backend/gateway/ApiGateway.h"

namespace Vornak::Gateway {

class LeagueApiGateway : public ApiGateway {
public:
    using LeaguePage = Json::Ptr<Connect::PaginatedResponse<Json::Ptr<Entities::League>>>;
    using PublicLeaguesPage =
        Json::Ptr<Connect::PaginatedResponse<Json::List<Json::Ptr<Entities::League>>>>;

    // POST "/api/requestToEnterLeague" {idLeague, accessKey}.
    static engine::Routine PostLeagueJoinRequest(std::string idLeague, std::string accessKey,
                                                 Action<bool> OnSuccess, ErrorAction OnError);
    // POST "/api/exitLeague" {idLeague}.
    static engine::Routine PostLeagueExitRequest(std::string idLeague, Action<bool> OnSuccess,
                                                 ErrorAction OnError);
    // GET "/api/getLeague/{id}?skip=0&limit=10".
    static engine::Routine GetLeague(std::string idLeague, Action<LeaguePage> OnSuccess,
                                     ErrorAction OnError);
    // GET "/api/getLeague/{id}?skip={skip}&limit={limit}".
    static engine::Routine GetLeague(std::string idLeague, int skip, int limit,
                                     Action<LeaguePage> OnSuccess, ErrorAction OnError);
    // GET "/api/leagues/get/participantsToBeAcceptedCount".
    static engine::Routine GetLeagueNotifications(
        Action<Json::List<Json::Ptr<Entities::LeaguesNotifications>>> OnSuccess,
        ErrorAction OnError);
    // GET "/api/leagues/get/publicleagues?skip={skip}&limit={limit}", read as a page of a list.
    static engine::Routine GetPublicLeagues(int skip, int limit,
                                            Action<PublicLeaguesPage> OnSuccess,
                                            ErrorAction OnError);
    // GET "/api/leagues/home", with the loading overlay when asked.
    static engine::Routine GetHomeLeagues(
        Action<Json::List<Json::Ptr<Entities::LeagueInfo>>> action, ErrorAction error,
        bool showLoading);
    // GET "/api/league/{leagueId}/admin/awaiting-approval?skip={skip}&limit={limit}".
    static engine::Routine GetWaitingParticipants(
        std::string leagueId, int skip, int limit,
        Action<Json::List<Json::Ptr<Entities::LeagueDashboard>>> waitingPariticipants,
        ErrorAction error);
};

}  // namespace Vornak::Gateway
