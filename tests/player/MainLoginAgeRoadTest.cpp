// With the authentication flow's own start-up, a fresh device opens the main
// login; its guest entry signs up without a name, reaches home and answers the
// age popup; the back end holds the range for that guest.
#include <gtest/gtest.h>

#include <string>

#include "../engine/ServicesTempDir.h"
#include "HeadlessRun.h"
#include "Scripts.h"
#include "backend/entities/AuthenticationPackage.h"
#include "backend/entities/Dashboard.h"
#include "backend/json/Json.h"
#include "devserver/DevServer.h"

#ifdef VORNAK_HEADLESS_PLAYER
namespace {

namespace E = Vornak::Entities;

TEST(MainLoginAgeRoadTest, TheGuestEntryOfTheOwnStartupSetsTheAgeRange) {
    servicestest::TempDir dir;
    devserver::DevServer server;
    ASSERT_TRUE(server.Start());
    const std::string script = std::string(
                                   "wait-route /auth/mainlogin 20\n"
                                   "advance 1.2\n"
                                   "tap Screens/AuthFlowCanvas/AuthWindows/MainLogin/"
                                   "GuestButton\n"
                                   "wait-route /home 20\n") +
                               playertest::kAnswerAge + "expect-route /home\n";
    std::string log;
    ASSERT_TRUE(playertest::RunHeadless(server, dir.path, script, log, "--auth-startup")) << log;

    auto guests = server.GuestsCreated();
    ASSERT_EQ(guests.size(), 1u);
    auto held = server.DashboardOf(guests.front());
    ASSERT_TRUE(held && held->Player);
    EXPECT_EQ(held->Player->OlderThan18, E::Enums::OlderThan18::MoreOr18);

    int signUps = 0;
    for (const auto& r : server.Requests()) {
        if (r.path != "/api/login/signup") continue;
        ++signUps;
        auto body = Vornak::Json::Read<Api::Registration::RegistrationPackage>(r.body);
        ASSERT_TRUE(body) << r.body;
        EXPECT_EQ(body->userName.value_or(""), "");
        EXPECT_EQ(body->email.value_or(""), "");
        EXPECT_FALSE(body->NamedGuest);
    }
    EXPECT_EQ(signUps, 1);
}

}  // namespace
#endif
