// The shake screen in "Main" as the players build it: registered on
// "/shake/normal", showing its parts, answering taps, and drawn in the shake
// kind's colour.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "devserver/DevServer.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/devices/Services.h"
#include "engine/net/ReachabilityFake.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/Painter.h"
#include "engine/ui/Group.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "feed/ShakePopup.h"
#include "scenes/LocalMain.h"
#include "scenes/RunFrames.h"
#include "scenes/Scenes.h"
#include "scenes/kit/Kit.h"
#include "shell/core/AppState.h"
#include "shell/core/RouterManager.h"
#include "shell/services/ErrorLogger.h"
#include "shell/services/GeneralPopupSingleton.h"
#include "shell/services/TestServices.h"

namespace Vornak {
namespace {

namespace fs = std::filesystem;
using Entities::Entries::ShakeEntry;
using Entities::Enums::ShakeType;

// Part puts this path in front of the names it is given, so the tests name nodes relative to the
// screen.
constexpr const char* kScreen = "Screens/ShakeCanvas/ShakePopup";
// The desktop window's size.
constexpr int kWidth = 540, kHeight = 960;

// Loads the main scene against a local server, lets the new guest reach the authentication shake,
// and goes home, so that each test opens the shake screen itself with its own parameters. The
// checks read nodes by path, tap them through the interface system, or draw the scene offscreen
// and sample one pixel. The accelerometer, the reachability and the error sender are replaced
// before the load and put back after the runtime is gone.
class ShakeScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // State left by an earlier test is cleared before the services are installed, and the
        // language is stored before the scene loads.
        AppState::Reset();
        TestServices::Install()->SetString("language", "en");
        // The fixture keeps its own hold on the accelerometer so that a test can make it
        // unavailable later.
        accelerometer = std::make_shared<engine::ScriptedAccelerometer>();
        engine::Services::SetAccelerometer(accelerometer);
        engine::Reachability::SetCurrent(std::make_shared<engine::ReachabilityFake>());
        // Reports end in this empty sender, while the logger's own list can still be read by the
        // tests.
        ErrorLogger::SetSender([](Entities::LogData, std::function<void(std::string)>) {});
        // The scene is loaded against this server, so it has to be running first.
        ASSERT_TRUE(server.Start());
        runtime = SceneTests::LoadMainAgainst(server);
        // The start-up makes this new device a guest and settles on its
        // authentication shake; the tests start from home.
        ASSERT_TRUE(RunUntil([this] { return Router().IsCurrentRoute("/shake/normal"); }));
        Router().GoTo("/home");
        runtime->RunFor(0.3);
    }
    void TearDown() override {
        // The runtime goes first, while the server and the services it may use are still there.
        runtime.reset();
        server.Stop();
        ErrorLogger::SetSender(nullptr);
        engine::Reachability::SetCurrent(nullptr);
        engine::Services::Reset();
        AppState::Reset();
    }

    bool RunUntil(const std::function<bool()>& done) {
        return SceneTests::RunUntil(*runtime, done);
    }
    RouterManager& Router() { return *RouterManager::Instance(); }
    // An empty path gives the screen itself. A missing node throws rather than returning null, so
    // a misspelt path fails the test instead of passing as a part that is not shown.
    engine::Node& Part(const std::string& path) {
        engine::Node* node =
            runtime->Find(path.empty() ? kScreen : std::string(kScreen) + "/" + path, true);
        if (!node) throw std::runtime_error("no " + path);
        return *node;
    }
    bool Shown(const std::string& path) { return Part(path).ActiveInHierarchy(); }
    void Tap(engine::Node& node) {
        // ASSERT leaves only this helper, so after a failed tap the test is marked as failed but
        // its body carries on.
        std::string error;
        ASSERT_TRUE(engine::ui::TapNode(node, error)) << node.Path() << ": " << error;
        runtime->Step();
    }
    void Open(std::shared_ptr<ShakePopup::ShakeParameters> parameters) {
        Router().GoTo("/shake/normal", std::move(parameters));
        runtime->RunFor(0.3);
    }
    static std::shared_ptr<ShakePopup::ShakeParameters> Sponsored() {
        auto parameters = std::make_shared<ShakePopup::ShakeParameters>();
        parameters->entry = std::make_shared<ShakeEntry>();
        parameters->entry->_id = "shk-summer";
        parameters->entry->ShakeType = ShakeType::Sponsored;
        return parameters;
    }

    // The middle of the emblem's disc, as drawn into a window of the desktop's size.
    std::array<int, 3> DiscColour(const std::string& keepAs) {
        // Drawing goes to an offscreen surface of fixed size, which keeps the sampled position the
        // same wherever the test runs.
        std::string error;
        auto painter = engine::render::Painter::Offscreen(kWidth, kHeight, &error);
        if (!painter) throw std::runtime_error(error);
        engine::render::CanvasRenderer(*painter).Draw(*runtime);
        // The picture is kept only when the variable names a directory; unset or empty, nothing is
        // written and the colour is read all the same.
        const char* dir = std::getenv("VORNAK_SHOT_DIR");
        if (dir && *dir) {
            fs::create_directories(dir);
            painter->WritePng((fs::path(dir) / keepAs).string());
        }
        engine::Image shot = painter->ReadPixels();
        // At half the canvas's scale the disc is 210 pixels across, its centre
        // 60 above the window's: sample above the phone, inside the disc.
        const std::uint8_t* p = shot.Pixel(kWidth / 2, kHeight / 2 - 60 - 85);
        // The sampled point is (270, 335), since 480 - 60 - 85 = 335. The disc's centre is at 420
        // and its radius is 105, so the point lies 20 pixels inside the upper edge.
        return {p[0], p[1], p[2]};
    }
    static bool Near(const std::array<int, 3>& a, const engine::ui::Color& c) {
        // The theme's channels run from 0 to 1 and are scaled and rounded to bytes, and each may
        // differ by up to 3. A channel of 0.5 becomes 128 and accepts 125 to 131. Alpha is not
        // compared.
        const float want[] = {c.r, c.g, c.b};
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[i] - static_cast<int>(want[i] * 255 + 0.5f)) > 3) return false;
        return true;
    }

    // Members are destroyed in reverse order, so the server declared first also outlives the
    // runtime if TearDown has not released it.
    devserver::DevServer server;
    std::unique_ptr<engine::Runtime> runtime;
    std::shared_ptr<engine::ScriptedAccelerometer> accelerometer;
};

TEST_F(ShakeScreenTest, TheRouteHasTheScreenOfTheSceneAndShowsItsParts) {
    auto& routes = Router().AvailableRoutes;
    ASSERT_TRUE(routes.contains("/shake/normal"));
    // Comparing the pointers shows that the route leads to the component in the scene and not to
    // another screen of the same type.
    EXPECT_EQ(dynamic_cast<ShakePopup*>(routes.at("/shake/normal").Get()),
              Part("").GetComponent<ShakePopup>());

    Open(Sponsored());
    auto* group = Part("").GetComponent<engine::ui::Group>();
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->blocksInput);
    EXPECT_TRUE(Shown("Title"));
    EXPECT_TRUE(Shown("BackButton"));
    EXPECT_TRUE(Shown("Emblem"));
    EXPECT_FALSE(Shown("SponsorLogo"));
    EXPECT_FALSE(Shown("ShakeButton")) << "the device listens";
    EXPECT_EQ(Part("Instruction").GetComponent<engine::ui::Text>()->GetText(),
              "Shake your phone to check in!");
    // A sponsor's shake draws the disc in the theme's alternative colour, where the authentication
    // shake below uses the primary one.
    EXPECT_TRUE(Near(DiscColour("shake-sponsored.png"), Scenes::DefaultTheme().AlternativeColor));

    // SetUp left the router at home before the screen was opened, so that is where going back must
    // lead.
    Tap(Part("BackButton"));
    EXPECT_TRUE(Router().IsCurrentRoute("/home")) << "back where it came from";
}

TEST_F(ShakeScreenTest, TheAuthenticationShakeShowsTheAppsMarkAndNoWayBack) {
    // The flag alone makes this an authentication shake; no entry is attached.
    auto parameters = std::make_shared<ShakePopup::ShakeParameters>();
    parameters->IsAuthShake = true;
    Open(parameters);
    EXPECT_TRUE(Shown("SponsorLogo"));
    EXPECT_FALSE(Shown("Title"));
    EXPECT_FALSE(Shown("BackButton"));
    EXPECT_EQ(Part("Instruction").GetComponent<engine::ui::Text>()->GetText(),
              "Shake your phone to start playing!");
    EXPECT_TRUE(Near(DiscColour("shake-auth.png"), Scenes::DefaultTheme().PrimaryColor));
}

// Without an accelerometer the button reports the shake; a failed report's
// error popup takes the user home once confirmed.
TEST_F(ShakeScreenTest, TheFallbackButtonReportsAndAFailureIsConfirmedHome) {
    // The sensor is taken away before the screen opens, so that it opens with the button showing.
    accelerometer->SetAvailable(false);
    // The failure is queued ahead of the tap, so that it meets the report which the button sends.
    server.FailNext(500, "Shake is closed", "/vnext/api/shake/");
    Open(Sponsored());
    ASSERT_TRUE(Shown("ShakeButton"));
    // The colour returned is not needed here; the call draws the screen with its button and keeps
    // the picture if a directory is set.
    DiscColour("shake-button.png");
    Tap(Part("ShakeButton"));
    GeneralPopupSingleton& popup = *GeneralPopupSingleton::Instance();
    // The answer comes back through the server, so the popup is waited for rather than expected
    // after a fixed time.
    ASSERT_TRUE(RunUntil([&] { return popup.isPopupOpen; }));
    // The failure by itself must not leave the screen; only confirming the popup does.
    EXPECT_TRUE(Router().IsCurrentRoute("/shake/normal"));
    EXPECT_EQ(ErrorLogger::Instance()->errorLog().back().Method, "CheckInShake");
    // Gives the popup time to finish appearing before its button is tapped.
    runtime->RunFor(0.4);
    Tap(*runtime->Find("PopupCanvas/GeneralPopup/Popup/Buttons/YesButton"));
    EXPECT_TRUE(Router().IsCurrentRoute("/home"));
}

}  // namespace
}  // namespace Vornak
