// A highlight as a person sees it: the desktop player in a virtual X display
// against the local back end, the video banner in the middle of the feed at
// rest (its picture and its kind's tag) and once tapped, playing with its
// controls shown. The pictures go to
// $VORNAK_SHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "DesktopScript.h"
#include "Scripts.h"

#ifdef VORNAK_DESKTOP_PLAYER
namespace {

using playertest::Count;
using playertest::Gold;
using playertest::White;

using DesktopHighlightCardTest = playertest::DesktopScriptTest;

TEST_F(DesktopHighlightCardTest, TheVideoBannerIsLegibleAtRestAndShowsItsControlsOnceTapped) {
    const std::string card = "Screens/HomeCanvas/Home/EventScroll/Content/HIGHLIGHT: hl-video";
    const std::string shot = (shots / "highlight-").string();
    const std::string script = std::string(playertest::kGuestToHome) + "reveal " + card +
                               "\nadvance 0.5\nscreenshot " + shot + "rest.png\n" + "tap " + card +
                               "\nadvance 2\nscreenshot " + shot + "playing.png\n";
    ASSERT_TRUE(RunScript(script)) << log;
    auto rest = Shot("highlight-rest"), playing = Shot("highlight-playing");
    ASSERT_TRUE(rest && playing);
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
}

}  // namespace
#endif
