#pragma once
// "Main" as the players build it, against the local back end on loopback,
// from a fresh process's state with a fake reachability.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "devserver/DevServer.h"
#include "engine/PreferencesMemory.h"
#include "engine/Runtime.h"
#include "engine/net/ReachabilityFake.h"
#include "engine/ui/UiSystem.h"
#include "scenes/LocalMain.h"
#include "scenes/RunFrames.h"
#include "shell/core/AppState.h"
#include "shell/core/RouterManager.h"
#include "shell/game/GameManager.h"
#include "shell/services/TestServices.h"

namespace Vornak {

class MainFixture : public ::testing::Test {
protected:
    void SetUp() override {
        AppState::Reset();
        prefs = TestServices::Install();
        reachability = std::make_shared<engine::ReachabilityFake>();
        engine::Reachability::SetCurrent(reachability);
        ASSERT_TRUE(server.Start());
        BeforeLoad();
        runtime = SceneTests::LoadMainAgainst(server);
    }
    void TearDown() override {
        runtime.reset();
        server.Stop();
        AppState::Reset();
    }

    // Services a test wants in place before the scene is built.
    virtual void BeforeLoad() {}

    // A new device's start-up ends with its guest on the authentication shake;
    // tests of what comes after start from there, with the terms installed.
    bool SettleOnTheGuestsShake() {
        return RunUntil([] {
            auto* router = RouterManager::Instance();
            return router && router->IsCurrentRoute("/shake/normal");
        });
    }

    // The guest's session handed over as the end of its shake does: the game
    // manager's controllers run. Null when the start-up did not settle.
    GameManager* HandOverTheGuest() {
        if (!SettleOnTheGuestsShake()) return nullptr;
        GameManager* game = GameManager::Instance();
        if (game) game->EnableGameControllers();
        return game;
    }

    bool RunUntil(const std::function<bool()>& done) {
        return SceneTests::RunUntil(*runtime, done);
    }

    // A tap through the real input routing, delivered in the next frame.
    void Tap(const std::string& path) {
        engine::Node* node = runtime->Find(path);
        ASSERT_NE(node, nullptr) << path;
        std::string error;
        ASSERT_TRUE(engine::ui::TapNode(*node, error)) << error;
        runtime->Step();
    }
    void TapYes() { Tap("PopupCanvas/GeneralPopup/Popup/Buttons/YesButton"); }
    void TapNo() { Tap("PopupCanvas/GeneralPopup/Popup/Buttons/NoButton"); }

    devserver::DevServer server;
    std::shared_ptr<engine::PreferencesMemory> prefs;
    std::shared_ptr<engine::ReachabilityFake> reachability;
    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace Vornak
