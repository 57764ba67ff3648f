// A result card as a person sees it: the desktop player in a virtual X
// display against the local back end, the winner card of a finished event
// opened in the middle of the feed. The picture goes to $VORNAK_SHOT_DIR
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
#include "ResultScripts.h"
#include "devserver/DevServer.h"

#ifdef VORNAK_DESKTOP_PLAYER
namespace {

namespace fs = std::filesystem;
using playertest::Count;
using playertest::Gold;
using playertest::White;

constexpr int kWidth = 540, kHeight = 960;

class DesktopResultCardTest : public playertest::DesktopWindowTest {};

TEST_F(DesktopResultCardTest, AnOpenWinnerResultIsLegible) {
    const std::string card = "Screens/HomeCanvas/Home/EventScroll/Content/RESULT: ntf-result";
    const std::string shot = (shots / "result-open.png").string();
    const std::string script = playertest::kNewGuestToHome + "reveal " + card + "\ntap " + card +
                               "/Inner/OpenCloseButton\nadvance 3\nreveal " + card +
                               "\nadvance 0.5\nscreenshot " + shot + "\n";
    ASSERT_TRUE(RunScript(script)) << log;
    auto open = playertest::ReadPng(shot);
    ASSERT_TRUE(open) << log;
    ASSERT_EQ(open->width, kWidth);
    ASSERT_EQ(open->height, kHeight);
    // Opened in the middle of the feed, under the closed score card: the
    // tournament, the loser's name, the points and both columns of options.
    EXPECT_GT(Count(*open, 208, 298, 124, 16, White), 100) << "the tournament";
    EXPECT_GT(Count(*open, 110, 424, 70, 16, White), 60) << "SHARKS";
    EXPECT_GT(Count(*open, 415, 448, 30, 24, Gold), 40) << "+3";
    EXPECT_GT(Count(*open, 30, 532, 55, 15, White), 40) << "the real corners";
    EXPECT_GT(Count(*open, 275, 492, 95, 16, Gold), 80) << "the player's first-half goals";
    // Reported read once on opening.
    EXPECT_EQ(playertest::ReadReports(server).size(), 1u);
}

}  // namespace
#endif
