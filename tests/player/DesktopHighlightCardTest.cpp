// A highlight as a person sees it: the desktop player in a virtual X display
// against the local back end, the video banner in the middle of the feed at
// rest (its picture and its kind's tag) and once tapped, playing the sample
// video's moving bars with its controls shown. The pictures go to
// $VORNAK_SHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "DesktopScript.h"
#include "Scripts.h"

#ifdef VORNAK_DESKTOP_PLAYER
namespace {

using playertest::Count;
using playertest::Gold;
using playertest::White;

using DesktopHighlightCardTest = playertest::DesktopScriptTest;

TEST_F(DesktopHighlightCardTest,
       TheVideoBannerIsLegibleAtRestAndPlaysItsVideoWithControlsOnceTapped) {
#ifdef __SANITIZE_ADDRESS__
    // The video decodes in wall time while the script runs in game time; under
    // the sanitizer the two drift too far apart for these looks.
    GTEST_SKIP() << "timed against a real decoder; run in the plain build";
#endif
    const std::string card = "Screens/HomeCanvas/Home/EventScroll/Content/HIGHLIGHT: hl-video";
    const std::string shot = (shots / "highlight-").string();
    const std::string script = std::string(playertest::kGuestToHome) + "reveal " + card +
                               "\nadvance 0.5\nscreenshot " + shot + "rest.png\n" + "tap " + card +
                               "\nadvance 1\nscreenshot " + shot + "playing.png\n" +
                               "advance 1\nscreenshot " + shot + "later.png\n";
    ASSERT_TRUE(RunScript(script)) << log;
    auto rest = Shot("highlight-rest"), playing = Shot("highlight-playing"),
         later = Shot("highlight-later");
    ASSERT_TRUE(rest && playing && later);
    EXPECT_GT(playertest::Differing(*rest, *playing, 16), 0.01) << log;

    // The banner in the middle of the feed, 210 high: at rest its tag names
    // the kind in dark letters on the primary colour over the picture.
    constexpr int kTop = 461;
    const auto dark = [](const std::uint8_t* p) { return p[0] + p[1] + p[2] < 150; };
    EXPECT_GT(Count(*rest, 40, kTop + 14, 120, 30, Gold), 1500) << "the tag";
    EXPECT_GT(Count(*rest, 70, kTop + 20, 60, 20, dark), 40) << "the tag's word";
    EXPECT_LT(Count(*rest, 40, kTop + 60, 470, 140, White), 400) << "the picture, no blank";
    EXPECT_LT(Count(*rest, 395, kTop + 150, 110, 50, dark), 5) << "no controls at rest";

    // Playing: the tag slides out, and the full-screen and pause controls
    // show their icons at the lower right.
    EXPECT_LT(Count(*playing, 40, kTop + 14, 120, 30, Gold), 200) << "the tag has gone";
    EXPECT_GT(Count(*playing, 400, kTop + 155, 40, 40, dark), 40) << "the full-screen icon";
    EXPECT_GT(Count(*playing, 460, kTop + 155, 40, 40, dark), 40) << "the pause icon";

    // The video itself over the picture: its bars, each a pure colour, and
    // they move on from one look to the next.
    const auto red = [](const std::uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; };
    const auto green = [](const std::uint8_t* p) { return p[1] > 200 && p[0] < 60 && p[2] < 60; };
    const auto blue = [](const std::uint8_t* p) { return p[2] > 200 && p[0] < 60 && p[1] < 60; };
    for (const auto* shown : {&*playing, &*later}) {
        EXPECT_GT(Count(*shown, 30, kTop + 20, 480, 120, red), 2000) << "red bar";
        EXPECT_GT(Count(*shown, 30, kTop + 20, 480, 120, green), 2000) << "green bar";
        EXPECT_GT(Count(*shown, 30, kTop + 20, 480, 120, blue), 2000) << "blue bar";
    }
    int moved = 0;
    for (int y = kTop + 20; y < kTop + 140; ++y)
        for (int x = 30; x < 510; ++x) {
            const std::uint8_t *p = playing->Pixel(x, y), *q = later->Pixel(x, y);
            moved += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 96;
        }
    EXPECT_GT(moved, 480 * 120 / 30) << "the bars move";

    // The banners not playing keep their pictures: no video image covers them.
    const auto black = [](const std::uint8_t* p) { return p[0] + p[1] + p[2] < 30; };
    EXPECT_LT(Count(*playing, 40, 300, 460, 120, black), 400) << "the banner above";
    EXPECT_LT(Count(*playing, 40, 750, 460, 120, black), 400) << "the banner below";
}

}  // namespace
#endif
