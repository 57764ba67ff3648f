// A question card as a person sees it: the desktop player in a virtual X
// display against the local back end, the card brought to the middle of the
// feed before each picture: closed, open with its options, and answered with
// the crowd's shares, closed and open. The pictures go to $VORNAK_SHOT_DIR
// when it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "../engine/ServicesTempDir.h"
#include "DesktopWindow.h"
#include "PictureChecks.h"
#include "Scripts.h"
#include "devserver/DevServer.h"

#ifdef VORNAK_DESKTOP_PLAYER
namespace {

namespace fs = std::filesystem;
using playertest::Count;
using playertest::Gold;
using playertest::Sky;
using playertest::White;

constexpr int kWidth = 540, kHeight = 960;

class DesktopQuestionCardTest : public playertest::DesktopWindowTest {};

TEST_F(DesktopQuestionCardTest, BeforeAndAfterTheAnswerTheCardIsLegible) {
    const std::string card = "Screens/HomeCanvas/Home/EventScroll/Content/QUESTION: qst-mvp";
    const std::string send = card + "/Inner/Section/MainButtonSection/MainButton";
    const std::string shot = (shots / "question-").string();
    const std::string script =
        std::string(playertest::kGuestToHome) + "reveal " + card + "\nadvance 0.5\nscreenshot " +
        shot + "closed.png\n" + "tap " + card + "/Inner/OpenCloseButton\nadvance 1.5\n" + "tap " +
        card +
        "/Inner/Section/MainModuleContent/MultipleChoiceAnswer/[striker] Option/BackSlice\n"
        "advance 0.5\nreveal " +
        card + "\nadvance 0.5\nscreenshot " + shot + "open.png\n" + "reveal " + send + "\ntap " +
        send + "\nadvance 2\nreveal " + card + "\nadvance 0.5\nscreenshot " + shot +
        "answered.png\n" + "tap " + card + "/Inner/OpenCloseButton\nadvance 3\nreveal " + card +
        "\nadvance 0.5\nscreenshot " + shot + "shares.png\n";
    ASSERT_TRUE(RunScript(script)) << log;
    auto closed = Shot("question-closed"), open = Shot("question-open"),
         answered = Shot("question-answered"), shares = Shot("question-shares");
    ASSERT_TRUE(closed && open && answered && shares);
    EXPECT_GT(playertest::Differing(*closed, *answered, 16), 0.01);
    EXPECT_GT(playertest::Differing(*open, *shares, 16), 0.01);

    // Closed in the middle of the feed (150 high): the question beside the
    // tab in the primary colour.
    constexpr int kClosedTop = 491;
    EXPECT_GT(Count(*closed, 385, kClosedTop + 10, 120, 130, Gold), 9000) << "the tab";
    EXPECT_GT(Count(*closed, 60, kClosedTop + 12, 240, 60, White), 300) << "the question";

    // Open (downwards from 316): the chosen option lit, the answer button in
    // colour, and no tab over the question.
    constexpr int kOpenTop = 316;
    EXPECT_GT(Count(*open, 60, kOpenTop + 178, 380, 50, Sky), 8000) << "the chosen option";
    EXPECT_GT(Count(*open, 140, kOpenTop + 434, 260, 40, Gold), 6000) << "the answer button";
    EXPECT_LT(Count(*open, 420, kOpenTop + 4, 90, 140, Gold), 50) << "no tab when open";
    EXPECT_GT(Count(*open, 110, kOpenTop + 45, 320, 50, White), 300) << "the question";

    // Answered and closed: the strip with its shares and no tab.
    EXPECT_LT(Count(*answered, 385, kClosedTop + 10, 120, 130, Gold), 100) << "no tab";
    EXPECT_GT(Count(*answered, 80, kClosedTop + 20, 380, 30, White), 300) << "the question";
    EXPECT_GT(Count(*answered, 190, kClosedTop + 114, 160, 25, White), 80) << "the shares";

    // Answered and open: the bars filled to their shares, the shares written.
    EXPECT_GT(Count(*shares, 70, kOpenTop + 121, 70, 14, Sky), 600) << "the keeper's bar";
    EXPECT_GT(Count(*shares, 70, kOpenTop + 203, 220, 14, Sky), 2000) << "the striker's bar";
    EXPECT_GT(Count(*shares, 450, kOpenTop + 116, 50, 28, Gold), 80) << "28%";
    EXPECT_GT(Count(*shares, 150, kOpenTop + 40, 240, 30, White), 300) << "the total";
}

}  // namespace
#endif
