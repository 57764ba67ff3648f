// A guest registers through the windows, the headless player against the
// local back end: the back end's side answers the confirmation mail (address
// and password) and ends the registration's session; the expired session
// sends the player to the login, which signs in again. The registration's
// token is refused from then on.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "../engine/ServicesTempDir.h"
#include "HeadlessRun.h"
#include "Scripts.h"
#include "backend/entities/AuthenticationPackage.h"
#include "backend/entities/Dashboard.h"
#include "backend/json/Json.h"
#include "devserver/DevServer.h"

#ifdef VORNAK_HEADLESS_PLAYER
namespace {

constexpr const char* kEmail = "road.kim@example.com";
constexpr const char* kPassword = "Road-pass-2222";
const std::string kWindows = "Screens/AuthFlowCanvas/AuthWindows/";
const std::string kYes = "PopupCanvas/GeneralPopup/Popup/Buttons/YesButton";

struct Session {
    std::string token, dashboardId;
};

// The registration's session once the app uses it, found in the journal.
Session RegistrationSession(const devserver::DevServer& server) {
    for (const auto& r : server.Requests()) {
        if (!r.authorization) continue;
        auto id = server.DashboardIdOf(*r.authorization);
        if (!id) continue;
        auto held = server.DashboardOf(*id);
        if (held && held->Player && held->Player->Email == kEmail) return {*r.authorization, *id};
    }
    return {};
}

TEST(SignInRoadTest, AGuestRegistersIsSignedOutAndSignsInAgain) {
    servicestest::TempDir dir;
    devserver::DevServer server;
    ASSERT_TRUE(server.Start());
    const std::string reg = kWindows + "Register/";
    const std::string login = kWindows + "Login/Content/";
    const std::string script =
        std::string(playertest::kGuestToHome) +
        "go /auth/mainlogin\nwait-route /auth/mainlogin 10\nadvance 1.2\n"
        "tap " +
        kWindows +
        "MainLogin/RegisterButton\nwait-route /auth/register 10\nadvance 1.2\n"
        "type " +
        reg +
        "Content/Name/Field Kim\nadvance 0.4\n"
        "type " +
        reg + "Content/Email/Field " + kEmail +
        "\nadvance 0.8\n"
        "type " +
        reg + "EmailPopup/PopupBox/PopupInput/Field " + kEmail +
        "\nadvance 1\n"
        "tap " +
        reg +
        "Content/RegisterButton\n"
        "wait-text Confirm your e-mail\nadvance 0.4\ntap " +
        kYes +
        "\nwait-route /home 10\n"
        // The back end's side ends this session: the app says so and asks for a sign-in.
        "wait-text SESSION EXPIRED\nadvance 0.4\ntap " +
        kYes +
        "\nwait-route /auth/login 10\n"
        "advance 1.2\n"
        "type " +
        login + "Email/Field " + kEmail +
        "\nadvance 0.4\n"
        "type " +
        login + "Password/Field " + kPassword +
        "\nadvance 0.8\n"
        "tap " +
        login + "LoginButton\nwait-route /home 10\nadvance 2\n";

    // The confirmation mail is answered once the address is registered; the
    // session ends once the app holds the registration's token.
    std::atomic<bool> stop = false;
    Session registration;
    std::thread backEnd([&] {
        using namespace std::chrono_literals;
        while (!stop && !server.ConfirmEmail(kEmail)) std::this_thread::sleep_for(20ms);
        if (stop || !server.SetPassword(kEmail, kPassword)) return;
        while (!stop && (registration = RegistrationSession(server)).token.empty())
            std::this_thread::sleep_for(20ms);
        if (!stop) server.ExpireSession(registration.token);
    });
    std::string log;
    const bool ran = playertest::RunHeadless(server, dir.path, script, log);
    stop = true;
    backEnd.join();
    ASSERT_TRUE(ran) << log;
    const std::string& registered = registration.token;
    ASSERT_FALSE(registered.empty());

    // The registration sent the name and the address, no password.
    int signUps = 0, signIns = 0;
    for (const auto& r : server.Requests()) {
        if (r.path == "/api/login/signin") {
            ++signIns;
            EXPECT_EQ(r.status, 200);
        }
        if (r.path != "/api/login/signup") continue;
        auto body = Vornak::Json::Read<Api::Registration::RegistrationPackage>(r.body);
        ASSERT_TRUE(body) << r.body;
        if (body->email.value_or("").empty()) continue;
        ++signUps;
        EXPECT_EQ(body->email, kEmail);
        EXPECT_EQ(body->userName, "Kim");
        EXPECT_FALSE(body->password && !body->password->empty());
    }
    EXPECT_EQ(signUps, 1);
    EXPECT_EQ(signIns, 1);

    // The sign-in's session is the one that counts now.
    const std::string& id = registration.dashboardId;
    auto held = server.DashboardOf(id);
    ASSERT_TRUE(held && held->Player);
    EXPECT_TRUE(held->Player->EmailConfirmed);
    const std::string current = held->Player->TokenSession.value_or("");
    ASSERT_FALSE(current.empty());
    EXPECT_NE(current, registered);
    httplib::Client client("127.0.0.1", server.Port());
    auto status = [&](const std::string& token) {
        auto res = client.Get("/api/dashboard/" + id, {{"Authorization", token}});
        return res ? res->status : 0;
    };
    EXPECT_EQ(status(registered), 401);
    EXPECT_EQ(status(current), 200);

    // The password shows only where the script itself typed it.
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.find(kPassword) != std::string::npos)
            EXPECT_NE(line.find("  type " + login + "Password/Field"), std::string::npos) << line;
    for (const auto& upload : server.ErrorLogs())
        EXPECT_EQ(Vornak::Json::Write(upload).find(kPassword), std::string::npos);
}

}  // namespace
#endif
