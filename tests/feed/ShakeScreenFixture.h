/*
 * Gives each shake screen test a started server, a one-scene runtime and a registered guest, then
 * takes them down again. SetUp puts test doubles in the global service slots, points the backend
 * at the server and loads the scene, whose callback builds the services first and then passes the
 * router to the derived BuildScreen. The guest is registered last, because that needs both the
 * server and the running runtime. Tests then drive time with FixedSteps or RunUntil and reach the
 * services through the singletons that live in that scene.
 */
#pragma once
// What the shake screens reach, on the manual clock against the local back
// end as a guest: a game face that holds the guest's dashboard and records
// the shakes it is told of, the router ("/loading", "/home"), the general
// popup, the loading overlay, the popup register and the error log. The
// accelerometer steps at the end of every fixed step, as the players do it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/gateway/ConnectConfig.h"
#include "backend/gateway/GatewayHooks.h"
#include "devserver/DevServer.h"
#include "engine/Runtime.h"
#include "engine/devices/Services.h"
#include "engine/net/ReachabilityFake.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "feed/LocalSession.h"
#include "scenes/RunFrames.h"
#include "shell/core/AppState.h"
#include "shell/core/Faces.h"
#include "shell/core/RouteParameters.h"
#include "shell/core/RouterManager.h"
#include "shell/services/AppStatus.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/ErrorLogger.h"
#include "shell/services/GeneralPopupSingleton.h"
#include "shell/services/LanguageManager.h"
#include "shell/services/PopupEventManager.h"
#include "shell/services/TestServices.h"

namespace Vornak::FeedTests {

// Hands out the held dashboard as a shared pointer, so an edit made by a test is what the screen
// reads. The record vectors keep one element per call, so comparing a whole vector checks the
// number and order of calls as well as their values.
class RecordingGame final : public GameFace {
public:
    void RestartCountdown() override {}
    bool isOnline() const override { return true; }
    void CreateConciergeMessage(std::shared_ptr<ConciergeContent>, std::string) override {}
    void LowerUpdateHomeTicker() override {}
    void ClearAndUpdateHome() override {}
    std::shared_ptr<Entities::Dashboard> HeldDashboard() override { return held; }
    void AddNewCompletedShake(const std::string& id) override { completed.push_back(id); }
    void HideTimeShakeTicker(bool fromBalloon) override { hides.push_back(fromBalloon); }
    void HideVoteShakeTicker(bool fromBalloon) override { voteHides.push_back(fromBalloon); }
    void HideVoteShakeBalloon() override { ++balloonsParked; }

    std::shared_ptr<Entities::Dashboard> held;
    std::vector<std::string> completed;
    std::vector<bool> hides, voteHides;
    int balloonsParked = 0;
};

class ShakeScreenTest : public ::testing::Test {
protected:
    // An ASSERT here leaves only this function. A derived SetUp that goes on to use game.held has
    // to check HasFatalFailure first.
    void SetUp() override {
        AppState::Reset();
        auto prefs = TestServices::Install();
        prefs->SetString(LanguageManager::kLanguageKey, "en");
        accelerometer = std::make_shared<engine::ScriptedAccelerometer>();
        engine::Services::SetAccelerometer(accelerometer);
        vibration = std::make_shared<engine::CountingVibration>();
        engine::Services::SetVibration(vibration);
        engine::Reachability::SetCurrent(std::make_shared<engine::ReachabilityFake>());
        // Drops every record and never calls the callback, so logged errors go nowhere; tests read
        // them from the logger's own errorLog.
        ErrorLogger::SetSender([](Entities::LogData, std::function<void(std::string)>) {});
        // The callback points into this fixture, so AppState has to be reset in TearDown before
        // the fixture is destroyed.
        AppState::Get().faces.game = [this] { return &game; };
        ASSERT_TRUE(server.Start());
        Connect::ConnectConfig::SetUrlBase(server.BaseUrl());

        runtime = std::make_unique<engine::Runtime>();
        // Looks the accelerometer up on each step instead of capturing it, so a test may put in a
        // new one halfway through and have it stepped.
        runtime->Hook(engine::FramePhase::FixedStep).Add([] {
            engine::Services::Accelerometer().Step();
        });
        // BuildServices is an argument of BuildScreen, so it has finished, and the router exists,
        // before the screen under test is built.
        runtime->Scenes().Register("Main",
                                   [this](engine::Scene& s) { BuildScreen(s, BuildServices(s)); });
        runtime->Scenes().Load("Main");
        runtime->Step();

        game.held = RegisterGuest(*runtime, "device-shake");
        ASSERT_TRUE(game.held && game.held->Player->TokenSession);
        // The assertion above guards both dereferences. The hook keeps its own copy of the token
        // and does not look at game.held later.
        Gateway::GatewayHooks::Current().SessionToken = [token = *game.held->Player->TokenSession] {
            return token;
        };
    }
    // The runtime goes first, while the server and the global services its components may still
    // use are in place. This also runs after a failed SetUp, when the runtime may still be null.
    void TearDown() override {
        runtime.reset();
        server.Stop();
        Gateway::GatewayHooks::Reset();
        Connect::ConnectConfig::SetUrlBase(std::nullopt);
        ErrorLogger::SetSender(nullptr);
        engine::Reachability::SetCurrent(nullptr);
        engine::Services::Reset();
        AppState::Reset();
    }

    // The screen under test, registered with the router.
    virtual void BuildScreen(engine::Scene& scene, RouterManager& router) = 0;

    bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
        return SceneTests::RunUntil(*runtime, done, seconds);
    }
    // One call of 0.02 s matches one fixed step, so n calls advance the clock by n * 0.02 s: 50
    // steps are one second.
    void FixedSteps(int n) {
        for (int i = 0; i < n; ++i) runtime->Step(0.02);
    }

    // These accessors dereference the instance unchecked, so they are for use after SetUp has
    // loaded the scene.
    RouterManager& Router() { return *RouterManager::Instance(); }
    GeneralPopupSingleton& Popup() { return *GeneralPopupSingleton::Instance(); }
    AppStatusManager& Overlay() { return *AppStatusManager::Instance(); }
    PopupEventManager& Events() { return *PopupEventManager::Instance(); }
    std::string DashboardId() const { return game.held->_id.value_or(""); }

    devserver::DevServer server;
    std::unique_ptr<engine::Runtime> runtime;
    std::shared_ptr<engine::ScriptedAccelerometer> accelerometer;
    std::shared_ptr<engine::CountingVibration> vibration;
    RecordingGame game;

private:
    RouterManager& BuildServices(engine::Scene& scene) {
        namespace ui = engine::ui;
        using engine::Ref;
        engine::Node& overlayNode = scene.Add("Overlay");
        auto& overlay = overlayNode.AddComponent<AppStatusManager>();
        overlay.Group = Ref(overlayNode.AddComponent<ui::Group>());
        engine::Node& loading = overlayNode.AddChild("Loading");
        auto& panel = loading.AddComponent<AppStatus>();
        panel.Group = Ref(loading.AddComponent<ui::Group>());
        loading.SetActive(false);
        scene.Add("PopupEventManager").AddComponent<PopupEventManager>();
        scene.Add("ErrorLogger").AddComponent<ErrorLogger>();

        engine::Node& popupNode = scene.Add("GeneralPopup");
        auto& popup = popupNode.AddComponent<GeneralPopupSingleton>();
        popup.generalPopupGroup = Ref(popupNode.AddComponent<ui::Group>());
        popup.popupTransform = Ref(ui::RectOf(popupNode.AddChild("Popup")));
        // Walks over the addresses of the four text fields and gives each a text node of its own.
        for (auto* text :
             {&popup.headerText, &popup.bodyText, &popup.yesButtonText, &popup.noButtonText})
            *text = Ref(popupNode.AddChild("Text").AddComponent<ui::Text>());
        engine::Node& no = popupNode.AddChild("No");
        popup.yesButton = Ref(popupNode.AddChild("Yes").AddComponent<ui::Button>());
        popup.noButton = Ref(no.AddComponent<ui::Button>());
        popup.fadeButton = Ref(popupNode.AddChild("Fade").AddComponent<ui::Button>());
        // Refers to the node that carries the No button, so a test can see from its active state
        // whether the popup offers a No.
        popup.noButtonObj = Ref(no);

        auto& router = scene.Add("RouterManager").AddComponent<RouterManager>();
        // Both routes lead to plain Default screens, enough for a test to go there and ask for the
        // current route.
        for (const char* path : {"/loading", "/home"}) {
            auto& screen = scene.Add("Screen").AddComponent<Default>();
            screen.Name = path;
            router.Register(path, Ref<IRouteable>(&screen));
        }
        return router;
    }
};

}  // namespace Vornak::FeedTests
