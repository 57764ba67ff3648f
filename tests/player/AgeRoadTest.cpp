// A guest states an age range in the age popup on entering home, the headless
// player against the local back end; and an offline cold start, by the
// shell's start-up and by the authentication flow's own.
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

// Ends in a slash, so that a button's name can be put straight after it in the script.
const std::string kPanel = "AgePopupCanvas/AgePopup/Content/Panel/";

TEST(AgeRoadTest, AGuestSetsTheAgeRangeOnEnteringHome) {
    servicestest::TempDir dir;
    devserver::DevServer server;
    ASSERT_TRUE(server.Start());
    // Taps the younger range first and then the older one, so the range submitted must be the
    // later choice and not the first. The log line about the options confirms the switch, and the
    // wait for the saved message makes sure the update was answered before the route is checked.
    const std::string script = std::string(playertest::kGuestEntry) +
                               "wait-node AgePopupCanvas/AgePopup/Content 10\n"
                               "wait-text How old are you?\n"
                               "advance 1\n"
                               "tap " +
                               kPanel +
                               "From13To17\n"
                               "tap " +
                               kPanel +
                               "MoreOr18\n"
                               "advance 0.5\n"
                               "tap " +
                               kPanel +
                               "Submit\n"
                               "wait-log Hiding option 1 and showing option 2\n"
                               "wait-log The age range was saved.\n"
                               "advance 1\n"
                               "expect-route /home\n";
    std::string log;
    ASSERT_TRUE(playertest::RunHeadless(server, dir.path, script, log)) << log;

    // With exactly one guest, the stored dashboard and the sender of each update can be checked
    // against the same identifier.
    auto guests = server.GuestsCreated();
    ASSERT_EQ(guests.size(), 1u);
    auto held = server.DashboardOf(guests.front());
    ASSERT_TRUE(held && held->Player);
    // Read from the server's copy, which shows that the choice arrived and was stored, not merely
    // displayed.
    EXPECT_EQ(held->Player->OlderThan18, E::Enums::OlderThan18::MoreOr18);

    int updates = 0;
    for (const auto& r : server.Requests()) {
        if (r.path != "/api/dashboard/info/update") continue;
        ++updates;
        EXPECT_EQ(r.method, "POST");
        // The authorization value must lead back to this guest's dashboard. A request without one
        // is looked up with an empty string.
        EXPECT_EQ(server.DashboardIdOf(r.authorization.value_or("")), guests.front());
        auto package = Vornak::Json::Read<ProfilePackage>(r.body);
        ASSERT_TRUE(package && package->player);
        // The session belongs in the authorization header. The profile in the body must carry
        // neither token nor password; absent and empty both pass.
        EXPECT_EQ(package->player->TokenSession.value_or(""), "");
        EXPECT_EQ(package->player->Password.value_or(""), "");
    }
    // The checks in the loop would also pass if no update had been sent, so the count is needed as
    // well.
    EXPECT_EQ(updates, 1);
    // The popup asks once: the next entries find the range set.
    EXPECT_EQ(log.find("No age range chosen"), std::string::npos);
}

// One way of starting without a connection: the suffix of the test's name, the player's
// command-line flags and the route it must end on.
struct ColdStart {
    const char* name;
    const char* flags;
    const char* route;
};

class OfflineColdStart : public ::testing::TestWithParam<ColdStart> {};

TEST_P(OfflineColdStart, ShowsItsOfflineScreen) {
    servicestest::TempDir dir;
    devserver::DevServer server;
    // The server runs although the player is offline, so the empty guest list below means that the
    // player registered nobody, not that there was nothing to reach.
    ASSERT_TRUE(server.Start());
    const ColdStart& c = GetParam();
    std::string log;
    // The route is checked again after a further advance, so a screen that is only passed through
    // on the way to another one fails.
    ASSERT_TRUE(playertest::RunHeadless(server, dir.path,
                                        std::string("wait-route ") + c.route + " 20\nadvance 2\n" +
                                            "expect-route " + c.route + "\n",
                                        log, c.flags))
        << log;
    EXPECT_TRUE(server.GuestsCreated().empty());
}

// The name becomes part of the test's name, as in
// Startups/OfflineColdStart.ShowsItsOfflineScreen/OwnStartup, so it must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Startups, OfflineColdStart,
                         ::testing::Values(ColdStart{"ShellStartup", "--offline", "/offline"},
                                           ColdStart{"OwnStartup", "--offline --auth-startup",
                                                     "/auth/NoInternet"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
#endif
