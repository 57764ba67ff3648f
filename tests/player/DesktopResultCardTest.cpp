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
#include "PictureChecks.h"
#include "ResultScripts.h"
#include "devserver/DevServer.h"

#ifdef VORNAK_DESKTOP_PLAYER
namespace {

namespace fs = std::filesystem;
using playertest::Count;

constexpr int kWidth = 540, kHeight = 960;

bool White(const std::uint8_t* p) {
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}
// The theme's primary colour (the points, the player's options).
bool Gold(const std::uint8_t* p) {
    return p[0] > 220 && p[1] > 170 && p[2] < 90;
}

class DesktopResultCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run is not installed";
        ASSERT_TRUE(server.Start());
        const char* keep = std::getenv("VORNAK_SHOT_DIR");
        shots = keep && *keep ? fs::path(keep) : dir.path;
        fs::create_directories(shots);
    }

    bool RunScript(const std::string& script) {
        const fs::path file = dir.path / "script.txt", out = dir.path / "out.txt";
        std::ofstream(file) << script;
        const std::string url = server.BaseUrl();
        const std::string command =
            "LC_ALL=en_GB.UTF-8 ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -s "
            "'-screen 0 640x1000x24' " +
            std::string(VORNAK_DESKTOP_PLAYER) + " --ephemeral --size " + std::to_string(kWidth) +
            "x" + std::to_string(kHeight) + " --url-pointer " + url + " --url-logs " + url +
            " --script " + file.string() + " > " + out.string() + " 2>&1";
        const int status = std::system(command.c_str());
        log = playertest::ReadText(out);
        return status == 0 && log.find(", 0 failed\n") != std::string::npos;
    }

    servicestest::TempDir dir;
    devserver::DevServer server;
    fs::path shots;
    std::string log;
};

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
