/*
 * Analytics events are checked through a recording sink that stands in for the platform service:
 * the environment prefix of the name, the added focus time, the silence for administrators and the
 * totals sent at quit. The fixture only installs the sink; a test calls Start to create the
 * manager, which leaves room to check what happens before that. The dashboard and the manager's
 * times are process-wide, so AppState is reset on both sides of each test.
 */
#include <gtest/gtest.h>

#include "backend/support/BuildSettings.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/devices/Services.h"
#include "shell/core/AppState.h"
#include "shell/core/DashboardManager.h"
#include "shell/services/AnalyticsManager.h"

namespace Vornak {
namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        AppState::Reset();
        sink = std::make_shared<engine::RecordingAnalytics>();
        engine::Services::SetAnalytics(sink);
    }
    void TearDown() override { AppState::Reset(); }
    // The scene load creates the component, but it is the stepped frame that runs its Start.
    // Events sent earlier are dropped.
    void Start() {
        runtime.Scenes().Register(
            "S", [](engine::Scene& s) { s.Add("Analytics").AddComponent<AnalyticsManager>(); });
        runtime.Scenes().Load("S");
        runtime.Step();  // Start
    }
    // In these tests -1 marks an administrator and 0 an ordinary player. The dashboard holds
    // nothing but the rights.
    void SetAdmin(int rights) {
        auto dashboard = std::make_shared<Entities::Dashboard>();
        dashboard->UserRights = rights;
        DashboardManager::SetCurrentDashboard(dashboard);
    }
    // A missing event or a value that is not a string throws and so fails the test. The marker
    // "<absent>" keeps a missing parameter apart from an empty one.
    std::string Param(std::size_t event, const std::string& name) {
        for (auto& [key, value] : sink->Events().at(event).parameters)
            if (key == name) return std::get<std::string>(value.Get());
        return "<absent>";
    }

    engine::Runtime runtime;
    std::shared_ptr<engine::RecordingAnalytics> sink;
    BuildSettingsValues saved;
};

TEST_F(AnalyticsTest, EnvironmentWordFromTheVersionName) {
    // Only the first pair names its type; the braces after it take their type from that one, so it
    // must stay first. The last row shows that an unknown first word falls back to LIVE.
    for (auto [version, word] : {std::pair{"dev.api", "DEV"},
                                 {"staging.api", "STAGING"},
                                 {"live.mobile", "LIVE"},
                                 {"localhost.api", "LOCALHOST"},
                                 {"other.thing", "LIVE"}}) {
        auto values = saved;
        values.VersionName = version;
        BuildSettings::Set(values);
        EXPECT_EQ(AnalyticsManager::CurrentEnvironment(), word) << version;
    }
}

TEST_F(AnalyticsTest, NothingIsSentBeforeStart) {
    AnalyticsManager::SendAnalytic("Navigation");
    EXPECT_TRUE(sink->Events().empty());
    Start();
    AnalyticsManager::SendAnalytic("Navigation");
    // One event, not two: the call made before Start was discarded rather than queued.
    ASSERT_EQ(sink->Events().size(), 1u);
    EXPECT_EQ(sink->Events()[0].name, "LOCALHOST.Navigation");
}

TEST_F(AnalyticsTest, TimeFocusedIsAddedWhenThereIsRoom) {
    Start();
    AnalyticsManager::TimeInApp = 1.5f;
    // An event holds at most 10 parameters and the caller's come first. Given 0 it is sent with 1,
    // given 9 with 10, and given 10 it stays at 10 without TimeFocused.
    for (std::size_t given : {0u, 9u, 10u}) {
        engine::AnalyticsParameters data;
        for (std::size_t i = 0; i < given; ++i) data.emplace_back("p" + std::to_string(i), 1);
        sink->Clear();
        AnalyticsManager::SendAnalytic("E", data);
        auto& sent = sink->Events().at(0).parameters;
        EXPECT_EQ(sent.size(), given == 10 ? 10u : given + 1) << given;
        EXPECT_EQ(Param(0, "TimeFocused"), given == 10 ? "<absent>" : "1.5 seconds") << given;
    }
}

TEST_F(AnalyticsTest, AdministratorsSendNothingNotEvenTimeInApp) {
    Start();
    SetAdmin(-1);
    AnalyticsManager::SendAnalytic("Navigation");
    // Quitting normally sends the time totals, so the empty sink also covers that last event.
    runtime.App().RequestQuit();
    runtime.Step();
    EXPECT_TRUE(sink->Events().empty());
}

TEST_F(AnalyticsTest, TimeIsCountedByFixedStepsAndSentAtQuit) {
    Start();
    SetAdmin(0);
    // Losing and regaining focus puts the manager in a known focused state. The focused time is
    // then measured from a baseline, since the counter is static and may not start at zero.
    runtime.App().SetFocus(false);
    runtime.App().SetFocus(true);
    float focusedBefore = AnalyticsManager::TimeInApp;
    runtime.RunFor(1.0);
    runtime.App().SetFocus(false);
    runtime.RunFor(1.0);
    // One second with focus and one without give about 1 focused and 2 in total. The margins leave
    // room for a fixed step or two at the edges.
    EXPECT_NEAR(AnalyticsManager::TimeInApp - focusedBefore, 1.0, 0.03);
    EXPECT_NEAR(AnalyticsManager::TotalTime, 2.0, 0.05);
    runtime.App().RequestQuit();
    runtime.Step();
    ASSERT_EQ(sink->Events().size(), 1u);
    EXPECT_EQ(sink->Events()[0].name, "LOCALHOST.timeInApp");
    EXPECT_EQ(Param(0, "FocusedTime"), AnalyticsManager::Seconds(AnalyticsManager::TimeInApp));
    EXPECT_EQ(Param(0, "TotalTime"), AnalyticsManager::Seconds(AnalyticsManager::TotalTime));
    // The quit event goes through the same sending path, so it gains TimeFocused beside its own
    // two values.
    EXPECT_NE(Param(0, "TimeFocused"), "<absent>");
}

TEST(AnalyticsSeconds, NoLocaleInTheNumber) {
    // The classic locale fixes the decimal point. A whole number is written without decimals, as
    // in "12 seconds".
    std::locale::global(std::locale::classic());
    EXPECT_EQ(AnalyticsManager::Seconds(0.5f), "0.5 seconds");
    EXPECT_EQ(AnalyticsManager::Seconds(12.f), "12 seconds");
}

}  // namespace
}  // namespace Vornak
