// A campaign as a person sees it: the desktop player in a virtual X display
// against the local back end, the campaign card brought to the middle of the
// feed, then its consent screen before and after the tick. The pictures go to
// $VORNAK_SHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <string>

#include "DesktopScript.h"
#include "Scripts.h"

#ifdef VORNAK_DESKTOP_PLAYER
namespace {

using playertest::Count;
using playertest::Gold;
using playertest::White;

using DesktopCampaignTest = playertest::DesktopScriptTest;

TEST_F(DesktopCampaignTest, TheCardAndItsConsentAreLegible) {
    const std::string card = "Screens/HomeCanvas/Home/EventScroll/Content/CAMPAIGN: cmp-autumn";
    const std::string consent =
        "Screens/CampaignConsentCanvas/CampaignConsentRoute/CampaignConsent";
    const std::string shot = (shots / "campaign-").string();
    const std::string script = std::string(playertest::kGuestToHome) + "reveal " + card +
                               "\nadvance 1\nscreenshot " + shot + "card.png\ntap " + card +
                               "/Inner/JoinButton\nadvance 1\nscreenshot " + shot +
                               "consent.png\ntap " + consent +
                               "/Agreement\nadvance 0.5\nscreenshot " + shot + "agreed.png\n";
    ASSERT_TRUE(RunScript(script)) << log;
    auto cardShot = Shot("campaign-card"), consentShot = Shot("campaign-consent"),
         agreed = Shot("campaign-agreed");
    ASSERT_TRUE(cardShot && consentShot && agreed);

    // The card, in the middle of the feed (406 to 726): the countdown and
    // energy in the primary colour, the number of activities in white, the
    // join button lit.
    constexpr int kTop = 406;
    EXPECT_GT(Count(*cardShot, 330, kTop + 254, 160, 44, Gold), 5000) << "the join button";
    EXPECT_GT(Count(*cardShot, 285, kTop + 187, 215, 28, Gold), 600) << "the countdown";
    EXPECT_GT(Count(*cardShot, 130, kTop + 187, 22, 28, White), 40) << "the activities";
    EXPECT_GT(Count(*cardShot, 78, kTop + 262, 34, 28, Gold), 100) << "the energy";
    // The campaign under it has no description picture: no white in its place.
    EXPECT_LT(Count(*cardShot, 30, kTop + 344, 480, 130, White), 50) << "no picture, no white";

    // The consent: the sponsor's text as written, the terms link, and the join
    // button faint until the tick is on.
    EXPECT_GT(Count(*consentShot, 130, 38, 280, 28, White), 600) << "the title";
    EXPECT_GT(Count(*consentShot, 40, 372, 420, 95, White), 2000) << "the sponsor's text";
    EXPECT_GT(Count(*consentShot, 68, 660, 185, 26, Gold), 200) << "the terms link";
    EXPECT_LT(Count(*consentShot, 250, 884, 250, 48, Gold), 50) << "a faint join button";
    EXPECT_LT(Count(*consentShot, 28, 718, 32, 32, Gold), 20) << "no tick";
    EXPECT_GT(Count(*agreed, 250, 884, 250, 48, Gold), 8000) << "the join button lit";
    EXPECT_GT(Count(*agreed, 28, 718, 32, 32, Gold), 300) << "the tick";
}

}  // namespace
#endif
