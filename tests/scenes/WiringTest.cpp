#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "backend/gateway/ConnectConfig.h"
#include "backend/gateway/GatewayHooks.h"
#include "backend/gateway/LeagueApiGateway.h"
#include "backend/gateway/RegistrationApiGateway.h"
#include "backend/support/BuildSettings.h"
#include "devserver/DevServer.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/net/ReachabilityFake.h"
#include "engine/net/WebRequest.h"
#include "scenes/LocalMain.h"
#include "scenes/RunFrames.h"
#include "scenes/Scenes.h"
#include "shell/core/AppState.h"
#include "shell/core/DashboardManager.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/TestServices.h"

namespace Vornak {
namespace {

// Starts the requests' routines.
class RoutineHost : public engine::Component {};

// "Main" as the players build it, against the local back end on loopback.
class WiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppState::Reset();
        TestServices::Install();
        engine::Reachability::SetCurrent(std::make_shared<engine::ReachabilityFake>());
        ASSERT_TRUE(server.Start());
        runtime = SceneTests::LoadMainAgainst(server);
    }
    void TearDown() override {
        runtime.reset();
        server.Stop();
        AppState::Reset();
    }

    bool RunUntil(const std::function<bool()>& done) {
        return SceneTests::RunUntil(*runtime, done);
    }

    devserver::DevServer server;
    std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(WiringTest, EveryGatewayHookIsFilled) {
    const auto& hooks = Gateway::GatewayHooks::Current();
    EXPECT_TRUE(hooks.SessionToken);
    EXPECT_TRUE(hooks.ShowLoading);
    EXPECT_TRUE(hooks.HideLoading);
    EXPECT_TRUE(hooks.InvokeTokenExpiration);
    EXPECT_TRUE(hooks.DashboardId);
    EXPECT_TRUE(hooks.DashboardVersion);
}

// After the start-up and a guest's session, a gateway request that asks for
// the overlay shows it while it is out, and carries the session's token.
TEST_F(WiringTest, ARequestShowsTheOverlayAndCarriesTheSessionToken) {
    ASSERT_TRUE(RunUntil([] { return engine::Log::Contains("Session loader entered."); }));
    ASSERT_TRUE(Connect::ConnectConfig::UrlBase());

    Api::Registration::RegistrationPackage guest;
    guest.DeviceId = "device-1";
    Json::Ptr<Entities::Dashboard> dashboard;
    bool registered = false;
    auto* host = &runtime->CreateHiddenNode("host").AddComponent<RoutineHost>();
    runtime->Step();
    auto* status = AppStatusManager::Instance();
    ASSERT_NE(status, nullptr);
    host->StartRoutine(Gateway::RegistrationApiGateway::PostRegistrationRequest(
        guest,
        [&](auto d) {
            dashboard = d;
            registered = true;
        },
        [&](std::string) { registered = true; }));
    ASSERT_TRUE(RunUntil([&] { return registered; }));
    ASSERT_TRUE(dashboard && dashboard->Player && dashboard->Player->TokenSession);
    DashboardManager::SetCurrentDashboard(dashboard);

    server.SetDelay(std::chrono::milliseconds(150));
    bool answered = false, shownWhileOut = false;
    host->StartRoutine(Gateway::LeagueApiGateway::GetHomeLeagues(
        [&](auto) { answered = true; }, [&](std::string) { answered = true; }, true));
    ASSERT_TRUE(RunUntil([&] {
        shownWhileOut = shownWhileOut || status->IsShown(AppStatusType::Loading);
        return answered;
    }));
    EXPECT_TRUE(shownWhileOut);
    EXPECT_FALSE(status->IsShown(AppStatusType::Loading));

    auto requests = server.Requests();
    auto home = std::find_if(requests.begin(), requests.end(),
                             [](const auto& r) { return r.path == "/api/leagues/home"; });
    ASSERT_NE(home, requests.end());
    EXPECT_EQ(home->authorization, dashboard->Player->TokenSession);
}

}  // namespace
}  // namespace Vornak
