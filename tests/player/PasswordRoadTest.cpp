// A registered player changes the password and withdraws a consent, the
// headless player against the local back end; the back end sees both.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <string>

#include "../engine/ServicesTempDir.h"
#include "HeadlessRun.h"
#include "Scripts.h"
#include "backend/entities/AuthenticationPackage.h"
#include "backend/entities/ConsentsResponse.h"
#include "backend/entities/Dashboard.h"
#include "devserver/DevServer.h"

#ifdef VORNAK_HEADLESS_PLAYER
namespace {

namespace E = Vornak::Entities;

constexpr const char* kEmail = "road@example.com";
// The two passwords must differ, or the sign-ins at the end could not tell a changed password from
// an unchanged one.
constexpr const char* kOld = "first-Road-1";
constexpr const char* kNew = "second-Road-2";
const std::string kWindow = "Screens/AuthFlowCanvas/AuthWindows/ChangePassword/Window/Content/";
// Both popups of the script are answered through this one path, so each tap first waits for its
// own popup's text.
const std::string kYes = "PopupCanvas/GeneralPopup/Popup/Buttons/YesButton";

httplib::Client Client(const devserver::DevServer& server) {
    httplib::Client client("127.0.0.1", server.Port());
    client.set_read_timeout(std::chrono::seconds(10));
    return client;
}

TEST(PasswordRoadTest, ARegisteredPlayerChangesThePasswordAndWithdrawsAConsent) {
    servicestest::TempDir dir;
    devserver::DevServer server;
    ASSERT_TRUE(server.Start());
    std::string log;
    // This run creates the guest. The second run uses the same folder and server, and its script
    // expects home straight away, with no sign-up steps.
    ASSERT_TRUE(playertest::RunHeadless(server, dir.path, playertest::kGuestToHome, log)) << log;

    // The guest registers, as the profile form would do it.
    ASSERT_EQ(server.GuestsCreated().size(), 1u);
    auto held = server.DashboardOf(server.GuestsCreated().front());
    ASSERT_TRUE(held && held->Player);
    const std::string token = held->Player->TokenSession.value_or("");
    ::ProfilePackage update;
    // The update starts from a copy of the served player, so the fields not set here go back as
    // they were and `held` keeps its own values.
    update.player = std::make_shared<E::Player>(*held->Player);
    update.player->Email = kEmail;
    update.player->Password = kOld;
    update.base64 = "";
    auto client = Client(server);
    auto registered = client.Put("/api/dashboard/info/update", {{"Authorization", token}},
                                 Vornak::Json::Write(update), "application/json");
    // The result is tested before its status because httplib gives an empty one when no response
    // arrives.
    ASSERT_TRUE(registered && registered->status == 200);
    ASSERT_TRUE(server.ConfirmEmail(kEmail));

    // The new password is typed into both the new and the confirmation field before the submit.
    // The consent page is opened only after the password popup has been answered.
    const std::string script =
        "wait-route /home 30\nadvance 1\n"
        "go /auth/ChangePassword\nwait-route /auth/ChangePassword 10\nadvance 1.2\n"
        "type " +
        kWindow + "CurrentPassword/Field " + kOld + "\nadvance 0.6\n" + "type " + kWindow +
        "NewPasswordGroup/NewPassword/Field " + kNew + "\nadvance 0.6\n" + "type " + kWindow +
        "ConfirmationGroup/NewPasswordConfirmation/Field " + kNew + "\nadvance 1.2\n" + "tap " +
        kWindow + "SubmitButton\n" + "wait-text Password changed\nadvance 0.4\ntap " + kYes +
        "\nadvance 0.5\n" +
        "go /Consent\nwait-route /Consent 10\n"
        "wait-text Summer campaign\nadvance 0.5\n"
        "tap Screens/ConsentsCanvas/Consents/List/Consent/Switch\n"
        "wait-text Withdraw this consent?\nadvance 0.4\ntap " +
        kYes + "\nadvance 2\n";
    ASSERT_TRUE(playertest::RunHeadless(server, dir.path, script, log)) << log;

    // Gives the HTTP status, or 0 when no response came, so an unreachable server fails both
    // checks below instead of passing for a refused password.
    auto signIn = [&](const std::string& password) {
        auto res = client.Post("/api/login/signin",
                               std::string(R"({"email":")") + kEmail + R"(","password":")" +
                                   password + R"(","OneSignalAppId":null})",
                               "application/json");
        return res ? res->status : 0;
    };
    // The pair belongs together: 200 for the new password shows that the account can sign in, so
    // 400 for the old one comes from the password.
    EXPECT_EQ(signIn(kNew), 200);
    EXPECT_EQ(signIn(kOld), 400);

    // Signing in gave a new token; the consents are the account's.
    auto refreshed = server.DashboardOf(held->_id.value_or(""));
    ASSERT_TRUE(refreshed && refreshed->Player);
    // Read over HTTP from the back end, so the check does not depend on what the player's screen
    // showed after the switch.
    auto list = client.Get("/api/consents/list",
                           {{"Authorization", refreshed->Player->TokenSession.value_or("")}});
    ASSERT_TRUE(list && list->status == 200);
    auto consents = Vornak::Json::Read<std::vector<E::Ptr<E::ConsentsResponse>>>(list->body);
    ASSERT_TRUE(consents);
    // Must come before the element is read, as an empty list has no first one. It also fails if
    // the withdrawn consent is still listed beside the other.
    ASSERT_EQ(consents->size(), 1u) << list->body;
    EXPECT_EQ((*consents)[0]->id, "cns-summer") << "the first row was withdrawn";
}

}  // namespace
#endif
