// A guest joins the feed's campaign, the headless player against the local
// back end: the card opens the consent screen, the tick lets the join go, the
// player is home before the reply, and the next dashboard no longer holds the
// campaign, so the rebuilt feed has no card offering it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../engine/ServicesTempDir.h"
#include "HeadlessRun.h"
#include "Scripts.h"
#include "TreeDumps.h"
#include "devserver/DevServer.h"

#ifdef VORNAK_HEADLESS_PLAYER
namespace {

namespace fs = std::filesystem;
using playertest::At;
using playertest::ReadDump;

const std::string kFeed = "Screens/HomeCanvas/Home/EventScroll/Content";
const std::string kCard = kFeed + "/CAMPAIGN: cmp-autumn";
const std::string kConsent = "Screens/CampaignConsentCanvas/CampaignConsentRoute/CampaignConsent";

TEST(CampaignRoadTest, AJoinedCampaignIsGoneFromTheNextDashboardsFeed) {
    servicestest::TempDir dir;
    devserver::DevServer server;
    ASSERT_TRUE(server.Start());
    const fs::path consent = dir.path / "consent.json", rebuilt = dir.path / "rebuilt.json";
    const std::string script =
        std::string(playertest::kGuestToHome) + "reveal " + kCard + "\ntap " + kCard +
        "/Inner/JoinButton\nwait-route /campaignConsent 10\nadvance 1\ndump " + consent.string() +
        "\ntap " + kConsent + "/Agreement\nadvance 0.2\ntap " + kConsent +
        "/JoinButton\nexpect-route /home\n"
        "wait-log The join of campaign cmp-autumn answered the status \"joined\"\n"
        "wait-node ShakeBalloons/Area/UpdateHomeButton 30\nadvance 1\n"
        "tap ShakeBalloons/Area/UpdateHomeButton/Card\nadvance 3\ndump " +
        rebuilt.string() + "\n";
    std::string log;
    ASSERT_TRUE(playertest::RunHeadless(server, dir.path, script, log)) << log;

    // The consent screen showed the campaign's own text, markup and all.
    auto shown = ReadDump(consent);
    ASSERT_TRUE(shown) << log;
    const auto* description = At(*shown, kConsent + "/Description");
    ASSERT_TRUE(description);
    const auto text = description->FirstText();
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("<color=#FF0000>player name</color>"), std::string::npos) << *text;

    // One join went out, and the back end holds the player as joined.
    int joins = 0;
    for (const auto& r : server.Requests())
        joins += r.method == "POST" && r.path == "/api/campaign/join/cmp-autumn";
    EXPECT_EQ(joins, 1);

    auto after = ReadDump(rebuilt);
    ASSERT_TRUE(after) << log;
    const auto* feed = At(*after, kFeed);
    ASSERT_TRUE(feed);
    EXPECT_EQ(feed->Child("CAMPAIGN: cmp-autumn"), nullptr);
    EXPECT_NE(feed->Child("CAMPAIGN: cmp-summer"), nullptr);
}

}  // namespace
#endif
