// An event card as a person sees it: the desktop player in a virtual X
// display against the local back end, running a script in its window, with
// the card brought to the middle of the feed before each picture: closed,
// open, and answered; and a started card's league section. The pictures go to
// $VORNAK_SHOT_DIR when it is set.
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

// Light ink behind the dim of a group that takes no input yet.
bool Faint(const std::uint8_t* p) {
    return p[0] > 90 && p[1] > 100 && p[2] > 130 && p[0] < 200;
}

class DesktopEventCardTest : public playertest::DesktopWindowTest {};

constexpr const char* kToHome = playertest::kGuestToHome;

TEST_F(DesktopEventCardTest, ClosedOpenAndAnsweredCardsAreLegible) {
    const std::string card = "Screens/HomeCanvas/Home/EventScroll/Content/EVENT: evt-final";
    const std::string shot = (shots / "event-").string();
    const std::string script =
        std::string(kToHome) + "reveal " + card + "\nadvance 0.5\nscreenshot " + shot +
        "closed.png\n" + "tap " + card + "/Inner/OpenCloseButton\nadvance 3.5\nreveal " + card +
        "\nadvance 0.5\nscreenshot " + shot + "open.png\n" + "tap " + card +
        "/Inner/MainModuleContent/SimpleWinnerModule/Face/Buttons/LeftChoice\nadvance 2.5\n" +
        "reveal " + card + "/Inner/OtherModulesContent/MainButtonParent/MainButton\ntap " + card +
        "/Inner/OtherModulesContent/MainButtonParent/MainButton\nwait-text EDIT\nadvance 1.5\n" +
        "reveal " + card + "\nadvance 0.5\nscreenshot " + shot + "answered.png\n";
    ASSERT_TRUE(RunScript(script)) << log;
    auto closed = Shot("event-closed"), open = Shot("event-open"),
         answered = Shot("event-answered");
    ASSERT_TRUE(closed && open && answered);

    // Closed, in the middle of the feed (150 high, a hot card): the tab to
    // guess in the primary colour with its text, the contenders' captions.
    constexpr int kClosedTop = 491;
    EXPECT_GT(Count(*closed, 385, kClosedTop + 10, 125, 130, Gold), 9000) << "the tab";
    EXPECT_GT(Count(*closed, 388, kClosedTop + 25, 100, 40, White), 150) << "GUESS";
    EXPECT_GT(Count(*closed, 30, kClosedTop + 95, 90, 20, White), 60) << "LIONS";
    EXPECT_GT(Count(*closed, 280, kClosedTop + 95, 100, 20, White), 60) << "EAGLES";

    // Open: the tab in the alternative colour, the draw between the
    // contenders, the option values and the crowd's shares written out, and
    // the send button greyed until a pick.
    // The card opens downwards from 251, 630 high.
    EXPECT_GT(Count(*open, 420, 260, 90, 140, Sky), 9000) << "the open tab";
    EXPECT_GT(Count(*open, 160, 364, 80, 24, Sky), 800) << "the draw button";
    EXPECT_GT(Count(*open, 40, 515, 460, 120, Faint), 1500) << "the option values, dimmed";
    EXPECT_GT(Count(*open, 150, 668, 240, 26, White), 100) << "the crowd's shares";
    EXPECT_EQ(Count(*open, 120, 725, 300, 60, Gold), 0) << "no send button in colour yet";

    // Answered: closed again in the edit look, a white tab with its text in
    // the primary colour.
    EXPECT_GT(Count(*answered, 385, kClosedTop + 10, 125, 130, White), 9000) << "the white tab";
    EXPECT_GT(Count(*answered, 388, kClosedTop + 25, 100, 40, Gold), 150) << "EDIT";
    EXPECT_EQ(server.Requests().empty(), false);
}

// An open started card's league section, brought into view: the rows'
// texts, the places in the primary colour and the guest's own row in the
// alternative colour.
TEST_F(DesktopEventCardTest, AStartedCardsLeagueSectionIsLegible) {
    const std::string card = "Screens/HomeCanvas/Home/EventScroll/Content/EVENT: evt-semifinal";
    const std::string script = std::string(kToHome) + "reveal " + card + "\ntap " + card +
                               "/Inner/OpenCloseButton\nwait-log Entry Height: \nadvance 2\n" +
                               "reveal " + card +
                               "/Inner/OtherModulesContent/LeagueTop10Section\nadvance 0.5\n" +
                               "screenshot " + (shots / "league-section.png").string() + "\n";
    ASSERT_TRUE(RunScript(script)) << log;
    auto shot = Shot("league-section");
    ASSERT_TRUE(shot);
    // The card is the feed's last, so the section rests in the window's lower
    // part, under the card's report button.
    constexpr int kTop = 600, kHeight = 960 - kTop;
    EXPECT_GT(Count(*shot, 40, kTop, 460, kHeight, White), 1200) << "names, scores and options";
    EXPECT_GT(Count(*shot, 40, kTop, 40, kHeight, Gold), 100) << "the places";
    EXPECT_GT(Count(*shot, 30, kTop, 480, kHeight, Sky), 500) << "the guest's own row";
}

}  // namespace
#endif
