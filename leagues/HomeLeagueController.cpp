/*
 * Keeps the home's league list and its count in step with the back end. A new dashboard triggers
 * UpdateLeagueInfo while the strip is live; the reply is stripped of null entries and passed to
 * Fill, which stores the list and then shows its size.
 */
#include "leagues/HomeLeagueController.h"

#include <string>
#include <utility>

#include "backend/gateway/LeagueApiGateway.h"
#include "engine/Log.h"
#include "shell/core/DashboardManager.h"

namespace Vornak {

namespace {

// Starting and stopping must use the same name, or an earlier request would not be found and
// stopped.
constexpr const char* kRequestName = "GetHomeLeagues";

}  // namespace

void HomeLeagueController::OnCreated() {
    // Neither dashboard is read: a new one may mean a league was joined or left.
    Listen(DashboardManager::OnDashboardSet(),
           [this](DashboardManager::DashboardPtr, DashboardManager::DashboardPtr) {
               // A hidden strip is reloaded when the home shows it again.
               if (IsLive()) UpdateLeagueInfo();
           });
}

void HomeLeagueController::UpdateLeagueInfo() {
    if (!IsLive()) {
        engine::Log::Warning("The home league strip is not shown: its leagues were not loaded");
        return;
    }
    // Stopped first, so that a late reply to the older request cannot overwrite the newer one.
    StopRoutine(kRequestName);
    StartRoutine(kRequestName,
                 Gateway::LeagueApiGateway::GetHomeLeagues(
                     [this](Json::List<Json::Ptr<Entities::LeagueInfo>> received) {
                         Leagues leagues;
                         // A null list counts as no leagues: the strip is emptied and shows 0,
                         // unlike after an error.
                         if (received)
                             for (auto& league : *received)
                                 if (league) leagues.push_back(std::move(league));
                         Fill(std::move(leagues));
                     },
                     [](std::string error) {
                         engine::Log::Error("The home leagues did not load: " + error);
                     },
                     false));
}

void HomeLeagueController::Fill(Leagues leagues) {
    leagues_ = std::move(leagues);
    if (leagueCountText) leagueCountText->SetText(std::to_string(leagues_.size()));
}

}  // namespace Vornak
