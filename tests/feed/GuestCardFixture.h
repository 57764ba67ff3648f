#pragma once
// The event card's fixture against the local back end: a guest registered
// there is the held and current dashboard, and frames run with real time
// between them until the replies of request threads land.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "backend/gateway/ConnectConfig.h"
#include "backend/gateway/GatewayHooks.h"
#include "backend/gateway/RegistrationApiGateway.h"
#include "devserver/DevServer.h"
#include "feed/EventCardFixture.h"

namespace Vornak::FeedTests {

class GuestCardFixture : public EventCardFixture {
protected:
    class RoutineHost : public engine::Component {};

    void SetUp() override {
        EventCardFixture::SetUp();
        ASSERT_TRUE(server.Start());
        Connect::ConnectConfig::SetUrlBase(server.BaseUrl());
        auto* host = &runtime.CreateHiddenNode("host").AddComponent<RoutineHost>();
        Api::Registration::RegistrationPackage guest;
        guest.DeviceId = "device-card";
        if (!guestName.empty()) guest.userName = guestName;
        bool answered = false;
        host->StartRoutine(Gateway::RegistrationApiGateway::PostRegistrationRequest(
            guest,
            [&](Json::Ptr<E::Dashboard> d) {
                game.held = d;
                answered = true;
            },
            [&](std::string) { answered = true; }));
        ASSERT_TRUE(Wait([&] { return answered; }));
        ASSERT_TRUE(game.held && game.held->Player);
        DashboardManager::SetCurrentDashboard(game.held);
    }
    void TearDown() override {
        server.Stop();
        Connect::ConnectConfig::SetUrlBase(std::nullopt);
        Gateway::GatewayHooks::Reset();
        EventCardFixture::TearDown();
    }

    bool Wait(const std::function<bool()>& done) {
        auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > bound) return false;
            runtime.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The held dashboard's event of that _id.
    std::shared_ptr<E::Entries::EventEntry> HeldEvent(const std::string& id) const {
        for (const auto& entry : *game.held->Entries)
            if (entry && entry->_id == id)
                return std::dynamic_pointer_cast<E::Entries::EventEntry>(entry);
        return nullptr;
    }

    // The guest's name, when the test gives one before SetUp.
    std::string guestName;
    devserver::DevServer server;
};

}  // namespace Vornak::FeedTests
