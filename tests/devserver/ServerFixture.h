/*
 * Each test gets its own server instance, started by SetUp before the test body runs. The request
 * helpers build a fresh client per call, add the session token when one is given and return the
 * raw result without checking it. NewGuest signs up an unnamed guest and returns the parsed
 * dashboard, and TokenOf takes from it the token that later requests send.
 */
#pragma once
// Starts a local back end on an ephemeral loopback port for each test and
// talks to it with a plain HTTP client.
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "backend/entities/Dashboard.h"
#include "devserver/DevServer.h"
#include "engine/Log.h"

namespace devtest {

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        std::string error;
        // Port 0 lets the system pick a free port, so the real number is known only through Port()
        // once Start has succeeded. A failed ASSERT here also keeps the test body from running.
        ASSERT_TRUE(server.Start(0, &error)) << error;
        ASSERT_GT(server.Port(), 0);
    }

    httplib::Client Client() const {
        httplib::Client client("127.0.0.1", server.Port());
        client.set_read_timeout(std::chrono::seconds(10));
        return client;
    }

    httplib::Headers Auth(const std::string& token) const { return {{"Authorization", token}}; }

    // An empty token leaves the Authorization header out altogether. The result holds no response
    // when the connection failed, so test it before reading the status if that can happen.
    httplib::Result Get(const std::string& path, const std::string& token = {}) {
        auto client = Client();
        return token.empty() ? client.Get(path) : client.Get(path, Auth(token));
    }
    httplib::Result Post(const std::string& path, const std::string& body,
                         const std::string& token = {}) {
        auto client = Client();
        return client.Post(path, token.empty() ? httplib::Headers{} : Auth(token), body,
                           "application/json");
    }
    httplib::Result Put(const std::string& path, const std::string& body,
                        const std::string& token = {}) {
        auto client = Client();
        return client.Put(path, token.empty() ? httplib::Headers{} : Auth(token), body,
                          "Application/Json");
    }

    // A new guest as the session loader makes one; returns its dashboard.
    Vornak::Entities::Ptr<Vornak::Entities::Dashboard> NewGuest() {
        auto res = Post(
            "/api/login/signup",
            R"({"userName":"","email":"","password":"","gender":0,"dob":"2000-01-01T00:00:00",)"
            R"("oneSignalAppId":"push-1","localization":"en","DeviceModel":"Desk","DeviceId":"dev-1","NamedGuest":false})");
        if (!res || res->status != 200) return nullptr;
        // A body that cannot be read gives null just as a refused sign-up does, so callers have
        // only the pointer to check.
        auto dashboard =
            Vornak::Json::Read<Vornak::Entities::Ptr<Vornak::Entities::Dashboard>>(res->body);
        return dashboard ? *dashboard : nullptr;
    }

    static std::string TokenOf(const Vornak::Entities::Dashboard& dashboard) {
        // A missing player or token gives an empty string, which Get, Post and Put treat as
        // sending no token.
        return dashboard.Player ? dashboard.Player->TokenSession.value_or("") : "";
    }

    devserver::DevServer server;
};

}  // namespace devtest
