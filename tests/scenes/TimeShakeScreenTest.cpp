// The time shake in "Main" as the players build it, against the local back
// end: a guest plays the feed's time shake with shakes over fixed steps, the
// close control hands the card the time, and the next dashboard brings the
// shake back done with the time the back end measured. The stopwatch is also
// drawn while it runs, at the desktop window's size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MainFixture.h"
#include "ShotCount.h"
#include "engine/devices/Services.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/Painter.h"
#include "engine/ui/Text.h"
#include "feed/ShakeParameters.h"
#include "feed/TimeShakeManager.h"

namespace Vornak {
namespace {

namespace fs = std::filesystem;
using Entities::Entries::ShakeEntry;

constexpr const char* kScreen = "Screens/TimeShakeCanvas/TimeShakeManager";
constexpr const char* kShake = "shk-time";
constexpr int kWidth = 540, kHeight = 960;

class TimeShakeScreenTest : public MainFixture {
protected:
    void BeforeLoad() override {
        accelerometer = std::make_shared<engine::ScriptedAccelerometer>();
        engine::Services::SetAccelerometer(accelerometer);
    }
    void SetUp() override {
        MainFixture::SetUp();
        // As the players do: one accelerometer value per fixed step.
        runtime->Hook(engine::FramePhase::FixedStep).Add([] {
            engine::Services::Accelerometer().Step();
        });
    }
    void TearDown() override {
        MainFixture::TearDown();
        engine::Services::Reset();
    }

    static std::shared_ptr<ShakeEntry> TimeShakeOf(const Entities::Dashboard* dashboard) {
        if (!dashboard || !dashboard->Entries) return nullptr;
        for (const auto& entry : *dashboard->Entries)
            if (entry && entry->_id == kShake) return std::dynamic_pointer_cast<ShakeEntry>(entry);
        return nullptr;
    }
    static bool DoneBy(const ShakeEntry& shake, const Json::Text& dashboardId) {
        if (!shake.DashboardIds) return false;
        for (const auto& id : *shake.DashboardIds)
            if (id == dashboardId) return true;
        return false;
    }
    // Opens the time shake as its card does, and shakes for `steps` fixed steps.
    void Play(GameManager& game, int steps) {
        auto parameters = std::make_shared<ShakeParameters>();
        parameters->entry = TimeShakeOf(game.dashboard.get());
        ASSERT_TRUE(parameters->entry);
        parameters->onFinish = [this] { finishedAt = Texts(); };
        RouterManager::Instance()->GoTo("/shake/time", parameters);
        std::vector<engine::Acceleration> values;
        for (int i = 0; i < steps; ++i) values.push_back({i % 2 ? -2.0f : 2.0f, 0, -1});
        accelerometer->Append(values);
    }
    // What the card reads: the clock's children 0, 2 and 4.
    std::string Texts() {
        engine::Node* clock = runtime->Find(std::string(kScreen) + "/Cronometer");
        if (!clock) return "no clock";
        std::string out;
        for (int i : {0, 2, 4})
            out += clock->Child(i).GetComponent<engine::ui::Text>()->GetText() + (i < 4 ? "|" : "");
        return out;
    }

    std::shared_ptr<engine::ScriptedAccelerometer> accelerometer;
    std::string finishedAt;
};

TEST_F(TimeShakeScreenTest, APlayedShakeComesBackDoneInTheNextDashboard) {
    GameManager* game = HandOverTheGuest();
    ASSERT_TRUE(game);
    ASSERT_TRUE(RunUntil([&] { return TimeShakeOf(game->dashboard.get()) != nullptr; }));
    const Json::Text id = game->dashboard->_id;

    Play(*game, 250);  // 5 s of shaking
    engine::Node* close = runtime->Find(std::string(kScreen) + "/CloseButton", true);
    ASSERT_TRUE(close);
    ASSERT_TRUE(RunUntil([&] { return close->ActiveInHierarchy(); }));
    runtime->RunFor(1);
    const std::string shown = Texts();
    EXPECT_EQ(shown.substr(0, 6), "00|05|") << shown;
    Tap(std::string(kScreen) + "/CloseButton");
    ASSERT_TRUE(RunUntil([&] { return !finishedAt.empty(); }));
    EXPECT_EQ(finishedAt, shown) << "the card reads the final time before the reset";
    EXPECT_TRUE(RouterManager::Instance()->IsCurrentRoute("/home"));
    EXPECT_TRUE(game->IsShakeCompleted(kShake));

    // The back end timed it by its own clock; the dashboard loop brings it done.
    auto held = TimeShakeOf(server.DashboardOf(*id).get());
    ASSERT_TRUE(held && held->TimeRanking && held->TimeRanking->size() == 1u);
    EXPECT_GE((*held->TimeRanking)[0]->Time, 0);
    game->UpdateDashboard();
    ASSERT_TRUE(RunUntil([&] {
        auto shake = TimeShakeOf(game->dashboard.get());
        return shake && DoneBy(*shake, id);
    }));
}

// The skip control reports a time without any shaking: debug builds only.
TEST_F(TimeShakeScreenTest, TheScreenIsOnItsRouteWithASkipControlOnlyInDebugBuilds) {
    auto* screen = runtime->Find(kScreen, true);
    ASSERT_TRUE(screen);
    EXPECT_EQ(RouterManager::Instance()->AvailableRoutes.at("/shake/time").Get(),
              static_cast<IRouteable*>(screen->GetComponent<TimeShakeManager>()));
#ifdef NDEBUG
    EXPECT_EQ(runtime->Find(std::string(kScreen) + "/SkipButton", true), nullptr);
#else
    EXPECT_NE(runtime->Find(std::string(kScreen) + "/SkipButton", true), nullptr);
#endif
}

TEST_F(TimeShakeScreenTest, TheRunningStopwatchIsDrawnLegibly) {
    GameManager* game = HandOverTheGuest();
    ASSERT_TRUE(game);
    ASSERT_TRUE(RunUntil([&] { return TimeShakeOf(game->dashboard.get()) != nullptr; }));
    Play(*game, 2000);
    runtime->RunFor(3.5);
    ASSERT_NE(Texts(), "00|00|000") << "running";

    std::string error;
    auto painter = engine::render::Painter::Offscreen(kWidth, kHeight, &error);
    if (!painter) GTEST_SKIP() << "no offscreen renderer: " << error;
    engine::render::CanvasRenderer(*painter).Draw(*runtime);
    const char* dir = std::getenv("VORNAK_SHOT_DIR");
    fs::path folder = dir && *dir ? fs::path(dir) : fs::path(::testing::TempDir());
    fs::create_directories(folder);
    EXPECT_TRUE(painter->WritePng((folder / "time-shake-running.png").string(), &error)) << error;
    engine::Image shot = painter->ReadPixels();

    // Light digits on the clock's darker face, in each of the three texts.
    auto light = [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    for (const char* part : {"Minutes", "Seconds", "Milliseconds"}) {
        SCOPED_TRACE(part);
        const std::string path = std::string(kScreen) + "/Cronometer/" + part;
        EXPECT_GT(SceneTests::CountInNode(*runtime, shot, path, kWidth, kHeight, light), 150);
    }
    const std::string face = std::string(kScreen) + "/Cronometer";
    auto dark = [](const std::uint8_t* p) { return p[0] + p[1] + p[2] < 300; };
    EXPECT_GT(SceneTests::CountInNode(*runtime, shot, face, kWidth, kHeight, dark), 5000);
}

}  // namespace
}  // namespace Vornak
