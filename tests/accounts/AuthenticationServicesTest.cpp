/*
 * Checks two static entry points of the login code against test services. The fixture resets the
 * shared AppState, installs those services and makes the guide factory return its own
 * CountingGuide, so a greeting raised by the flow shows up in guide.welcomes. The analytics test
 * swaps in a recording sink and then loads a scene with an AnalyticsManager before it sends,
 * because the event has to travel through both to be read back.
 */
#include <gtest/gtest.h>

#include "AccountsFixture.h"
#include "accounts/AuthenticationFlowManager.h"
#include "accounts/LoginController.h"
#include "engine/Runtime.h"
#include "engine/devices/Analytics.h"
#include "engine/devices/Services.h"
#include "shell/core/AppState.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/Faces.h"
#include "shell/services/AnalyticsManager.h"
#include "shell/services/TestServices.h"

namespace Vornak {
namespace {

using AccountsTests::CountingGuide;

class AuthenticationServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppState::Reset();
        prefs = TestServices::Install();
        AppState::Get().faces.guide = [this] { return &guide; };
    }
    // The factory set in SetUp captures this fixture, so the global state is reset before the
    // fixture goes away.
    void TearDown() override { AppState::Reset(); }

    std::shared_ptr<engine::PreferencesMemory> prefs;
    CountingGuide guide;
};

TEST_F(AuthenticationServicesTest, TheFirstWelcomeIsForAGuestThatHasNotHadIt) {
    struct Case {
        const char* what;
        bool keyPresent;
        bool registered;
        bool welcomed;
    };
    for (const Case& c : {Case{"guest, not welcomed yet", false, false, true},
                          Case{"guest, welcomed before", true, false, false},
                          Case{"registered player", false, true, false}}) {
        SCOPED_TRACE(c.what);
        // The three cases share one fixture, so the counter and the stored key are put back by
        // hand. Without that, the greeting counted in the first case would fail the second, which
        // expects 0.
        guide.welcomes = 0;
        prefs->DeleteKey("HomeConcierge");
        if (c.keyPresent) prefs->SetInt("HomeConcierge", 2);
        auto dashboard = std::make_shared<Entities::Dashboard>();
        dashboard->Player = std::make_shared<Entities::Player>();
        dashboard->Player->IsRegistered = c.registered;
        DashboardManager::SetCurrentDashboard(dashboard);
        AuthenticationFlowManager::ShowInitialGreeting();
        EXPECT_EQ(guide.welcomes, c.welcomed ? 1 : 0);
    }
}

TEST_F(AuthenticationServicesTest, LoginAnalyticsCarryTheirParametersInOrder) {
    auto sink = std::make_shared<engine::RecordingAnalytics>();
    engine::Services::SetAnalytics(sink);
    engine::Runtime runtime;
    runtime.Scenes().Register(
        "S", [](engine::Scene& s) { s.Add("Analytics").AddComponent<AnalyticsManager>(); });
    runtime.Scenes().Load("S");
    runtime.Step();

    // An attempt of -1 and an empty error message must reach the sink as they are; the empty
    // message still takes its place as the third parameter.
    LoginController::SendLoginAnalytics("Success", -1, "", "GuestLogin");
    ASSERT_EQ(sink->Events().size(), 1u);
    const auto& event = sink->Events()[0];
    EXPECT_EQ(event.name, "LOCALHOST.Authentication.Login");
    // More parameters may follow these four. The assert also keeps the indexing below inside the
    // vector.
    ASSERT_GE(event.parameters.size(), 4u);
    EXPECT_EQ(event.parameters[0],
              (std::pair<std::string, engine::AnalyticsValue>{"Status", "Success"}));
    EXPECT_EQ(event.parameters[1],
              (std::pair<std::string, engine::AnalyticsValue>{"LoginAttempt", -1}));
    EXPECT_EQ(event.parameters[2],
              (std::pair<std::string, engine::AnalyticsValue>{"ErrorMessage", ""}));
    EXPECT_EQ(event.parameters[3],
              (std::pair<std::string, engine::AnalyticsValue>{"LoginType", "GuestLogin"}));
}

}  // namespace
}  // namespace Vornak
