/*
 * Checks that the main scene connects the gateway to the shell, so that requests can reach the
 * session, the dashboard and the loading overlay. One test only asks whether the hooks are filled.
 * The other goes through start-up, sends a league request from a routine host, watches the overlay
 * while the answer is held back, and then looks the request up in the server's record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "backend/gateway/ConnectConfig.h"
#include "backend/gateway/GatewayHooks.h"
#include "backend/gateway/LeagueApiGateway.h"
#include "backend/gateway/RegistrationApiGateway.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/net/WebRequest.h"
#include "scenes/MainFixture.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/RouterManager.h"
#include "shell/game/GameManager.h"
#include "shell/services/AppStatusManager.h"

namespace Vornak {
namespace {

// Starts the requests' routines.
class RoutineHost : public engine::Component {};

using WiringTest = MainFixture;

TEST_F(WiringTest, EveryGatewayHookIsFilled) {
    const auto& hooks = Gateway::GatewayHooks::Current();
    EXPECT_TRUE(hooks.SessionToken);
    EXPECT_TRUE(hooks.ShowLoading);
    EXPECT_TRUE(hooks.HideLoading);
    EXPECT_TRUE(hooks.InvokeTokenExpiration);
    EXPECT_TRUE(hooks.DashboardId);
    EXPECT_TRUE(hooks.DashboardVersion);
}

// After the start-up has made this new device a guest, a gateway request that
// asks for the overlay shows it while it is out, and carries the session's token.
TEST_F(WiringTest, ARequestShowsTheOverlayAndCarriesTheSessionToken) {
    ASSERT_TRUE(SettleOnTheGuestsShake());
    auto* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    auto dashboard = game->dashboard;
    ASSERT_TRUE(dashboard && dashboard->Player && dashboard->Player->TokenSession);
    EXPECT_EQ(game->Token(), *dashboard->Player->TokenSession);
    // Exactly one guest is created, and it is the one the dashboard holds.
    EXPECT_EQ(server.GuestsCreated(), std::vector<std::string>{dashboard->_id.value_or("")});

    auto* host = &runtime->CreateHiddenNode("host").AddComponent<RoutineHost>();
    runtime->Step();
    auto* status = AppStatusManager::Instance();
    ASSERT_NE(status, nullptr);
    // Clears the overlay left from start-up, so that a later sighting can only come from the
    // request below.
    status->HideStatus(AppStatusType::Loading);
    // The delay keeps the request out long enough for the polling below to see the overlay.
    server.SetDelay(std::chrono::milliseconds(150));
    bool answered = false, shownWhileOut = false;
    // Success and failure both set the flag, so a failed request ends the wait too. The last
    // argument asks for the overlay.
    host->StartRoutine(Gateway::LeagueApiGateway::GetHomeLeagues(
        [&](auto) { answered = true; }, [&](std::string) { answered = true; }, true));
    ASSERT_TRUE(RunUntil([&] {
        // Remembers a single sighting, because the overlay is gone again once the answer has
        // arrived.
        shownWhileOut = shownWhileOut || status->IsShown(AppStatusType::Loading);
        return answered;
    }));
    EXPECT_TRUE(shownWhileOut);
    EXPECT_FALSE(status->IsShown(AppStatusType::Loading));

    auto requests = server.Requests();
    // Start-up sends requests of its own, so the one under test is picked by path.
    auto home = std::find_if(requests.begin(), requests.end(),
                             [](const auto& r) { return r.path == "/api/leagues/home"; });
    ASSERT_NE(home, requests.end());
    EXPECT_EQ(home->authorization, dashboard->Player->TokenSession);
}

}  // namespace
}  // namespace Vornak
