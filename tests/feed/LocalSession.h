#pragma once
// A guest of the in-process local back end, for card tests whose requests
// must count: frames with real time between them until a reply has landed.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "backend/entities/Dashboard.h"
#include "backend/gateway/ConnectConfig.h"
#include "backend/gateway/GatewayHooks.h"
#include "backend/gateway/RegistrationApiGateway.h"
#include "devserver/DevServer.h"
#include "engine/Component.h"
#include "engine/Runtime.h"
#include "shell/core/DashboardManager.h"

namespace Vornak::FeedTests {

class SessionRoutineHost : public engine::Component {};

// Steps frames until `done` or 10 s of real time; false when time ran out.
inline bool StepUntil(engine::Runtime& runtime, const std::function<bool()>& done) {
    auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > bound) return false;
        runtime.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Runs frames until its condition holds; false when it gave up.
using Waiter = std::function<bool(const std::function<bool()>&)>;

// A new guest of the back end the base address names, the reply awaited with
// `wait` (StepUntil when empty); null when none came.
inline std::shared_ptr<Entities::Dashboard> RegisterGuest(
    engine::Runtime& runtime, const Api::Registration::RegistrationPackage& guest,
    const Waiter& wait = {}) {
    auto* host = &runtime.CreateHiddenNode("session").AddComponent<SessionRoutineHost>();
    std::shared_ptr<Entities::Dashboard> dashboard;
    bool answered = false;
    host->StartRoutine(Gateway::RegistrationApiGateway::PostRegistrationRequest(
        guest,
        [&](Json::Ptr<Entities::Dashboard> d) {
            dashboard = d;
            answered = true;
        },
        [&](std::string) { answered = true; }));
    const auto replied = [&] { return answered; };
    if (wait)
        wait(replied);
    else
        StepUntil(runtime, replied);
    host->GetNode().Destroy();
    return dashboard && dashboard->Player ? dashboard : nullptr;
}

inline std::shared_ptr<Entities::Dashboard> RegisterGuest(engine::Runtime& runtime,
                                                          std::string deviceId) {
    Api::Registration::RegistrationPackage guest;
    guest.DeviceId = std::move(deviceId);
    return RegisterGuest(runtime, guest);
}

// `Base`, a card fixture, against the local back end at the base address.
template <class Base>
class WithLocalBackEnd : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        ASSERT_TRUE(server.Start());
        Connect::ConnectConfig::SetUrlBase(server.BaseUrl());
    }
    void TearDown() override {
        server.Stop();
        Connect::ConnectConfig::SetUrlBase(std::nullopt);
        Gateway::GatewayHooks::Reset();
        Base::TearDown();
    }

    bool Wait(const std::function<bool()>& done) { return StepUntil(this->runtime, done); }

    // A new guest of the local back end as the held and the current dashboard.
    void HoldNewGuest(std::string deviceId, const std::string& userName = "") {
        Api::Registration::RegistrationPackage guest;
        guest.DeviceId = std::move(deviceId);
        if (!userName.empty()) guest.userName = userName;
        this->game.held = RegisterGuest(this->runtime, guest);
        ASSERT_TRUE(this->game.held);
        DashboardManager::SetCurrentDashboard(this->game.held);
    }

    devserver::DevServer server;
};

}  // namespace Vornak::FeedTests
