#pragma once
// Threaded calls of the dashboard area (see ThreadedCall.h for how they run).
#include <functional>
#include <string>

#include "backend/entities/Player.h"

namespace Vornak::Connect {

class DashboardConnect {
public:
    // GET "/api/dashboard/info/unfollowTournament/{id}"; (message, "") on failure.
    static void UnfollowTournament(std::string token, std::string tournamentId,
                                   std::function<void(std::string, std::string)> action);
    // POST "/api/dashboard/info/update" {player, base64} (default writing),
    // with the sent player's own token; one text, "" on success.
    static void UpdateInfo(Json::Ptr<Entities::Player> player, Json::Text base64,
                           std::function<void(std::string)> action);
    // The same with the token given apart, for a body whose token is blanked.
    static void UpdateInfo(Json::Ptr<Entities::Player> player, Json::Text base64, std::string token,
                           std::function<void(std::string)> action);
};

}  // namespace Vornak::Connect
