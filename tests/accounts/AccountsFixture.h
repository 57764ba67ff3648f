#pragma once
// What the accounts screens' tests start from: a fresh process state, the
// local back end on loopback as the API base, the gateways' hooks on the held
// dashboard, a fake reachability and a runtime on the manual clock with a
// host for routines.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "backend/gateway/ConnectConfig.h"
#include "backend/gateway/GatewayHooks.h"
#include "backend/gateway/RegistrationApiGateway.h"
#include "devserver/DevServer.h"
#include "engine/Log.h"
#include "engine/PreferencesMemory.h"
#include "engine/Runtime.h"
#include "engine/net/ReachabilityFake.h"
#include "scenes/RunFrames.h"
#include "shell/core/AppState.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/Faces.h"
#include "shell/services/LanguageManager.h"
#include "shell/services/TestServices.h"
#include "shell/services/TestTerms.h"

namespace Vornak::AccountsTests {

class RoutineHost : public engine::Component {};

// A guide that counts the first welcomes it was asked for.
class CountingGuide : public GuideFace {
public:
    void ShowSpeech(std::shared_ptr<ConciergeSpeech>) override {}
    bool IsConciergeOpen() const override { return false; }
    void Speech1() override { ++welcomes; }
    int welcomes = 0;
};

class AccountsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        AppState::Reset();
        prefs = TestServices::Install();
        reach = std::make_shared<engine::ReachabilityFake>();
        engine::Reachability::SetCurrent(reach);
        ASSERT_TRUE(server.Start());
        Connect::ConnectConfig::SetUrlBase(server.BaseUrl());
        auto& hooks = Gateway::GatewayHooks::Current();
        hooks.SessionToken = [] {
            auto held = DashboardManager::CurrentDashboard();
            return held && held->Player ? held->Player->TokenSession.value_or("") : std::string();
        };
        runtime = std::make_unique<engine::Runtime>();
        host = &runtime->CreateHiddenNode("host").AddComponent<RoutineHost>();
        runtime->Step();
    }
    void TearDown() override {
        runtime.reset();
        server.Stop();
        AppState::Reset();
    }

    bool RunUntil(const std::function<bool()>& done, double gameSeconds = 30) {
        return SceneTests::RunUntil(*runtime, done, gameSeconds);
    }

    // A new guest on the back end, held as the current dashboard.
    std::shared_ptr<Entities::Dashboard> NewGuest() {
        Api::Registration::RegistrationPackage guest;
        guest.DeviceId = "device-1";
        std::shared_ptr<Entities::Dashboard> made;
        bool done = false;
        host->StartRoutine(Gateway::RegistrationApiGateway::PostRegistrationRequest(
            guest,
            [&](Json::Ptr<Entities::Dashboard> d) {
                made = d;
                done = true;
            },
            [&](std::string) { done = true; }));
        EXPECT_TRUE(RunUntil([&] { return done; }));
        DashboardManager::SetCurrentDashboard(made);
        return made;
    }

    int Requested(const std::string& path) {
        int n = 0;
        for (const auto& r : server.Requests()) n += r.path == path;
        return n;
    }

    devserver::DevServer server;
    std::shared_ptr<engine::PreferencesMemory> prefs;
    std::shared_ptr<engine::ReachabilityFake> reach;
    std::unique_ptr<engine::Runtime> runtime;
    RoutineHost* host = nullptr;
};

}  // namespace Vornak::AccountsTests
