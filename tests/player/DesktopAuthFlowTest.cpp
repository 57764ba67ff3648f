// The age popup and the no-internet window as a person sees them: the desktop
// player in a virtual X display against the local back end. The pictures go
// to $VORNAK_SHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <string>

#include "DesktopScript.h"
#include "Scripts.h"

#ifdef VORNAK_DESKTOP_PLAYER
namespace {

using playertest::Count;
using playertest::Gold;
using playertest::White;

using DesktopAuthFlowTest = playertest::DesktopScriptTest;

TEST_F(DesktopAuthFlowTest, TheAgePopupIsLegibleBeforeAndAfterAChoice) {
    // A path prefix: with "open.png" added it names age-open.png, which Shot then reads back as
    // "age-open".
    const std::string shot = (shots / "age-").string();
    const std::string script =
        std::string(playertest::kGuestEntry) +
        "wait-node AgePopupCanvas/AgePopup/Content 10\nadvance 1\nscreenshot " + shot +
        "open.png\ntap AgePopupCanvas/AgePopup/Content/Panel/MoreOr18\nadvance 0.5\nscreenshot " +
        shot + "chosen.png\n";
    ASSERT_TRUE(RunScript(script)) << log;
    auto open = Shot("age-open"), chosen = Shot("age-chosen");
    ASSERT_TRUE(open && chosen);
    // The numbers are left, top, width and height in window pixels, and the result is how many
    // pixels inside pass the colour test. Moving the popup's layout means moving these boxes too.
    EXPECT_GT(Count(*open, 60, 289, 420, 48, White), 300) << "the title";
    for (const auto* picture : {&*open, &*chosen}) {
        EXPECT_GT(Count(*picture, 100, 452, 240, 32, White), 300) << "the first option";
        EXPECT_GT(Count(*picture, 100, 532, 240, 32, White), 300) << "the second option";
        EXPECT_GT(Count(*picture, 140, 625, 260, 36, Gold), 5000) << "the submit button";
    }
    // Only the chosen option carries its check mark.
    EXPECT_LT(Count(*open, 400, 450, 40, 116, Gold), 20) << "no check mark before a choice";
    EXPECT_LT(Count(*chosen, 400, 450, 40, 36, Gold), 20) << "no check mark on the other";
    EXPECT_GT(Count(*chosen, 400, 530, 40, 36, Gold), 150) << "the check mark";
}

TEST_F(DesktopAuthFlowTest, TheNoInternetWindowIsLegible) {
    const std::string script = "wait-route /auth/NoInternet 20\nadvance 1\nscreenshot " +
                               (shots / "no-internet.png").string() + "\n";
    // The second flag picks the authentication flow's own start-up, which leads to this window;
    // the shell's start-up goes to a different offline route.
    ASSERT_TRUE(RunScript(script, "--offline --auth-startup")) << log;
    auto window = Shot("no-internet");
    ASSERT_TRUE(window);
    // Accepts any pixel with all three channels above 150, so the message may be drawn in a light
    // grey and still count.
    auto light = [](const std::uint8_t* p) { return p[0] > 150 && p[1] > 150 && p[2] > 150; };
    EXPECT_GT(Count(*window, 215, 225, 110, 110, Gold), 5000) << "the mark";
    EXPECT_GT(Count(*window, 150, 545, 240, 34, White), 300) << "the header";
    EXPECT_GT(Count(*window, 40, 585, 460, 45, light), 300) << "the message";
}

}  // namespace
#endif
