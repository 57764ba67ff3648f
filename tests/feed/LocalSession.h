#pragma once
// A guest of the in-process local back end, for card tests whose requests
// must count: frames with real time between them until a reply has landed.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "backend/entities/Dashboard.h"
#include "backend/gateway/RegistrationApiGateway.h"
#include "engine/Component.h"
#include "engine/Runtime.h"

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

// A new guest of the back end the base address names; null when none came.
inline std::shared_ptr<Entities::Dashboard> RegisterGuest(engine::Runtime& runtime,
                                                          std::string deviceId) {
    auto* host = &runtime.CreateHiddenNode("session").AddComponent<SessionRoutineHost>();
    Api::Registration::RegistrationPackage guest;
    guest.DeviceId = std::move(deviceId);
    std::shared_ptr<Entities::Dashboard> dashboard;
    bool answered = false;
    host->StartRoutine(Gateway::RegistrationApiGateway::PostRegistrationRequest(
        guest,
        [&](Json::Ptr<Entities::Dashboard> d) {
            dashboard = d;
            answered = true;
        },
        [&](std::string) { answered = true; }));
    StepUntil(runtime, [&] { return answered; });
    host->GetNode().Destroy();
    return dashboard && dashboard->Player ? dashboard : nullptr;
}

}  // namespace Vornak::FeedTests
