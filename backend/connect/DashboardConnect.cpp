/*
 * Sends dashboard requests through ThreadedCall: leaving a tournament and updating the player's
 * profile. The shorter UpdateInfo takes the token from the player and passes everything on to the
 * longer one, which builds the body and posts it.
 */
#include "backend/connect/DashboardConnect.h"

#include "backend/connect/ThreadedCall.h"
#include "backend/entities/AuthenticationPackage.h"

namespace Vornak::Connect {

void DashboardConnect::UnfollowTournament(std::string token, std::string tournamentId,
                                          std::function<void(std::string, std::string)> action) {
    ThreadedCall::Get<std::string>("/api/dashboard/info/unfollowTournament/" + tournamentId,
                                   std::move(token), "", std::move(action));
}

void DashboardConnect::UpdateInfo(Json::Ptr<Entities::Player> player, Json::Text base64,
                                  std::function<void(std::string)> action) {
    // Copied before the player is moved away on the next line. A null player or one without a
    // session token gives an empty token.
    std::string token = player && player->TokenSession ? *player->TokenSession : std::string();
    UpdateInfo(std::move(player), std::move(base64), std::move(token), std::move(action));
}

void DashboardConnect::UpdateInfo(Json::Ptr<Entities::Player> player, Json::Text base64,
                                  std::string token, std::function<void(std::string)> action) {
    ProfilePackage package{std::move(player), std::move(base64)};
    // The reply's content is dropped; the caller receives only the error text, empty on success.
    ThreadedCall::Post<Json::Text>(
        "/api/dashboard/info/update", package, ThreadedCall::Writing::Default, std::move(token),
        std::nullopt,
        [action = std::move(action)](std::string error, Json::Text) { action(error); });
}

}  // namespace Vornak::Connect
