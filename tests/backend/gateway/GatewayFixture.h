#pragma once
// A runtime with a host component for gateway routines, a recording back end
// on loopback as the base address, a fake reachability, and the gateway's
// hooks recorded in order (overlay, token expiry) so tests can check what ran
// before what.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend/gateway/ApiGateway.h"
#include "backend/gateway/ConnectConfig.h"
#include "backend/gateway/GatewayHooks.h"
#include "backend/http/RecordingServer.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/net/ReachabilityFake.h"

namespace backendtest {

class RoutineHost : public engine::Component {};

class GatewayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Log::ClearRing();
        Vornak::Connect::ConnectConfig::SetUrlBase(server.Url());
        reachability = std::make_shared<engine::ReachabilityFake>();
        engine::Reachability::SetCurrent(reachability);
        auto& hooks = Vornak::Gateway::GatewayHooks::Current();
        hooks.SessionToken = [this] { return token; };
        hooks.ShowLoading = [this] {
            ++overlay;
            ++shown;
        };
        hooks.HideLoading = [this] { --overlay; };
        hooks.InvokeTokenExpiration = [this] { events.push_back("expired"); };
        host = &runtime.CreateHiddenNode("host").AddComponent<RoutineHost>();
        runtime.Step();
    }
    void TearDown() override {
        Vornak::Gateway::GatewayHooks::Reset();
        Vornak::Connect::ConnectConfig::SetUrlBase(std::nullopt);
        engine::Reachability::SetCurrent(nullptr);
        Vornak::Gateway::ApiGateway::Timeouts() = {};
    }

    // Starts the routine on the host and steps frames (manual clock) while the
    // network moves in real time, until it ends or 10 s pass.
    bool RunToEnd(engine::Routine routine) {
        host->StartRoutine(std::move(routine));
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (host->RoutineCount() > 0) {
            if (std::chrono::steady_clock::now() > end) return false;
            runtime.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    RecordingServer server;
    engine::Runtime runtime;
    RoutineHost* host = nullptr;
    std::shared_ptr<engine::ReachabilityFake> reachability;
    std::string token;
    int overlay = 0;  // shown minus hidden
    int shown = 0;
    std::vector<std::string> events;  // callbacks and hooks, in order
};

}  // namespace backendtest
