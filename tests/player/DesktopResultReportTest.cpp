// The score report popup as a person sees it: the desktop player in a virtual
// X display against the local back end, a verifier guest's first entry of the
// started semi-final filled in, the popup waiting for "Verify". The picture
// goes to $VORNAK_SHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "DesktopScript.h"
#include "ResultScripts.h"
#include "Scripts.h"

#ifdef VORNAK_DESKTOP_PLAYER
namespace {

using playertest::Count;
using playertest::Gold;
using playertest::White;

// A light text drawn at a low alpha on the panel.
bool Faded(const std::uint8_t* p) {
    return p[0] > 110 && p[0] < 190 && p[1] > 110 && p[1] < 190 && p[2] > 120 && p[2] < 200;
}
// The dark caption on the primary colour.
bool Dark(const std::uint8_t* p) {
    return p[0] < 90 && p[1] < 90 && p[2] < 90;
}

class DesktopResultReportTest : public playertest::DesktopScriptTest {
protected:
    void SetUp() override {
        DesktopScriptTest::SetUp();
        if (!IsSkipped()) server.AllowResultCheckingForNewPlayers("trn-cup");
    }
};

TEST_F(DesktopResultReportTest, TheScorePopupOnItsVerifyStepIsLegible) {
    const std::string shot = (shots / "report-verify.png").string();
    const std::string script = playertest::kGuestToHome + playertest::OpenScoreReport() +
                               playertest::EnterScore(2, 1) + "advance 1\nscreenshot " + shot +
                               "\n";
    ASSERT_TRUE(RunScript(script)) << log;
    auto picture = Shot("report-verify");
    ASSERT_TRUE(picture);
    const auto& p = *picture;

    // The instruction over the sides; the side ahead (the Lions, 2) bright,
    // the one behind (the Eagles, 1) faded but still written.
    EXPECT_GT(Count(p, 150, 200, 240, 40, White), 500) << "the instruction";
    EXPECT_GT(Count(p, 120, 370, 80, 40, White), 200) << "the left name";
    EXPECT_GT(Count(p, 130, 495, 60, 55, White), 150) << "the left score";
    EXPECT_LT(Count(p, 340, 370, 80, 40, White), 20) << "the right name is faded";
    EXPECT_GT(Count(p, 340, 370, 80, 40, Faded), 200) << "the right name";
    EXPECT_GT(Count(p, 350, 495, 60, 55, Faded), 100) << "the right score";
    // The send button in the primary colour with its dark caption.
    EXPECT_GT(Count(p, 130, 710, 280, 55, Gold), 10000) << "the send button";
    EXPECT_GT(Count(p, 230, 722, 80, 32, Dark), 80) << "the button's caption";
}

}  // namespace
#endif
