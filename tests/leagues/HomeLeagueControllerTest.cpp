/*
 * Runs the league strip against a local development server and checks the count it shows, the
 * leagues it holds and the requests it sends. The fixture registers a guest whose dashboard
 * becomes the current one, and the gateway's token hook reads the session from there. Requests run
 * as routines that move on only while the runtime is stepped, so a test starts a load, waits for
 * it to settle and only then looks at the strip. The server's request log tells one load from the
 * next.
 */
#include "leagues/HomeLeagueController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "backend/gateway/ConnectConfig.h"
#include "backend/gateway/GatewayHooks.h"
#include "backend/gateway/LeagueApiGateway.h"
#include "backend/gateway/RegistrationApiGateway.h"
#include "devserver/DevServer.h"
#include "engine/Runtime.h"
#include "engine/ui/Text.h"
#include "scenes/RunFrames.h"
#include "shell/core/AppState.h"
#include "shell/core/DashboardManager.h"
#include "shell/services/TestServices.h"

namespace Vornak {
namespace {

constexpr const char* kHomeLeagues = "/api/leagues/home";

// Owns the routines of the fixture's own gateway calls. If they ran on the strip, they would count
// in its RoutineCount and disturb the wait in Settled.
class RoutineHost : public engine::Component {};

class HomeLeagueControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppState::Reset();
        TestServices::Install();
        ASSERT_TRUE(server.Start());
        Connect::ConnectConfig::SetUrlBase(server.BaseUrl());
        // The dashboard is looked up on every call, so the hook can be installed before there is a
        // guest. Until then, or when the player has no session, the token is empty.
        Gateway::GatewayHooks::Current().SessionToken = [] {
            auto held = DashboardManager::CurrentDashboard();
            return held && held->Player ? held->Player->TokenSession.value_or("") : std::string();
        };
        runtime = std::make_unique<engine::Runtime>();
        host = &runtime->CreateHiddenNode("Host").AddComponent<RoutineHost>();
        engine::Node& node = runtime->CreateHiddenNode("HomeLeagueStrip");
        strip = &node.AddComponent<HomeLeagueController>();
        count = &node.AddChild("Count").AddComponent<engine::ui::Text>();
        strip->leagueCountText = engine::Ref(*count);
        runtime->Step();
        // Has to come last: registering needs the running server, the URL base and the host node
        // to run its routine on.
        NewGuest();
    }
    void TearDown() override {
        // The runtime goes first, so the strip and the host are gone before the server stops and
        // the shared state is reset.
        runtime.reset();
        server.Stop();
        AppState::Reset();
    }

    bool RunUntil(const std::function<bool()>& done) {
        return SceneTests::RunUntil(*runtime, done);
    }
    int Asked() const {
        int n = 0;
        for (const auto& r : server.Requests()) n += r.path == kHomeLeagues;
        return n;
    }
    // Until the strip's request has been answered and handled.
    bool Settled(int askedBefore) {
        // Both halves are needed. The routine count is also zero before a load has begun, and a
        // request is in the server's log before the strip has dealt with the reply.
        return RunUntil([&] { return Asked() > askedBefore && strip->RoutineCount() == 0; });
    }
    // Both callbacks set done, so a refused registration ends the wait at once and shows up as the
    // missing dashboard in the last check.
    void NewGuest() {
        Api::Registration::RegistrationPackage guest;
        guest.DeviceId = "device-1";
        bool done = false;
        host->StartRoutine(Gateway::RegistrationApiGateway::PostRegistrationRequest(
            guest,
            [&](Json::Ptr<Entities::Dashboard> made) {
                DashboardManager::SetCurrentDashboard(made);
                done = true;
            },
            [&](std::string) { done = true; }));
        ASSERT_TRUE(RunUntil([&] { return done; }));
        ASSERT_TRUE(DashboardManager::CurrentDashboard());
    }
    // An error and a reply of false both leave joined unset, so either one fails the last check,
    // which names the league. Joining changes the server's side only; the strip shows it after its
    // next load.
    void Join(const std::string& league, const std::string& key = "") {
        bool joined = false, done = false;
        host->StartRoutine(Gateway::LeagueApiGateway::PostLeagueJoinRequest(
            league, key,
            [&](bool ok) {
                joined = ok;
                done = true;
            },
            [&](std::string) { done = true; }));
        ASSERT_TRUE(RunUntil([&] { return done; }));
        ASSERT_TRUE(joined) << league;
    }

    devserver::DevServer server;
    std::unique_ptr<engine::Runtime> runtime;
    // These three point into nodes owned by the runtime and are not valid once it has been reset.
    RoutineHost* host = nullptr;
    HomeLeagueController* strip = nullptr;
    engine::ui::Text* count = nullptr;
};

TEST_F(HomeLeagueControllerTest, TheStripShowsHowManyLeaguesThePlayerIsIn) {
    strip->UpdateLeagueInfo();
    ASSERT_TRUE(Settled(0));
    EXPECT_EQ(count->GetText(), "0");

    Join("lg-official");
    Join("lg-friday", "FRIDAY7");
    strip->UpdateLeagueInfo();
    ASSERT_TRUE(Settled(1));
    EXPECT_EQ(count->GetText(), "2");
    ASSERT_EQ(strip->ShownLeagues().size(), 2u);
    EXPECT_EQ(strip->ShownLeagues()[0]->LeagueId, "lg-official");
}

TEST_F(HomeLeagueControllerTest, AFailedRequestLeavesTheStripAsItWas) {
    Join("lg-official");
    strip->UpdateLeagueInfo();
    ASSERT_TRUE(Settled(0));
    ASSERT_EQ(count->GetText(), "1");

    // The server would now answer two leagues while the strip still shows one, so a "1" after the
    // failed loads proves that the old state was kept and not loaded again.
    Join("lg-friday", "FRIDAY7");
    for (bool malformed : {false, true}) {
        SCOPED_TRACE(malformed ? "unreadable reply" : "server error");
        if (malformed)
            server.MalformedNext(kHomeLeagues);
        else
            server.FailNext(500, "down", kHomeLeagues);
        // Taken afresh in each round, as failed requests are logged too and raise the count.
        int before = Asked();
        strip->UpdateLeagueInfo();
        ASSERT_TRUE(Settled(before));
        EXPECT_EQ(count->GetText(), "1");
        EXPECT_EQ(strip->ShownLeagues().size(), 1u);
    }
}

TEST_F(HomeLeagueControllerTest, ANewDashboardReloadsTheStripWhileItIsShown) {
    strip->UpdateLeagueInfo();
    ASSERT_TRUE(Settled(0));
    ASSERT_EQ(count->GetText(), "0");

    // The strip still shows 0 after this join, so the "1" below can only come from the reload that
    // the event sets off.
    Join("lg-official");
    // Neither dashboard is read.
    DashboardManager::OnDashboardSet().Invoke(nullptr, nullptr);
    ASSERT_TRUE(Settled(1));
    EXPECT_EQ(count->GetText(), "1");

    strip->GetNode().SetActive(false);
    DashboardManager::OnDashboardSet().Invoke(nullptr, DashboardManager::CurrentDashboard());
    runtime->Step();
    // The two requests are the first load and the reload above; the event sent to the hidden strip
    // adds none.
    EXPECT_EQ(Asked(), 2) << "a hidden strip waits for the home to show it";
}

}  // namespace
}  // namespace Vornak
