// The league section of an event under way as a person sees it: the desktop
// player in a virtual X display against the local back end, the started
// event's card opened and its section brought to the middle of the feed. The
// picture goes to $VORNAK_SHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "../engine/ServicesTempDir.h"
#include "PictureChecks.h"
#include "devserver/DevServer.h"

#ifdef VORNAK_DESKTOP_PLAYER
namespace {

namespace fs = std::filesystem;
using playertest::Count;

constexpr int kWidth = 540, kHeight = 960;

bool White(const std::uint8_t* p) {
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}
// The theme's primary colour (the places).
bool Gold(const std::uint8_t* p) {
    return p[0] > 220 && p[1] > 170 && p[2] < 90;
}
// The theme's alternative colour (the player's own row).
bool Sky(const std::uint8_t* p) {
    return p[2] > 200 && p[1] > 140 && p[0] < 110;
}

TEST(DesktopLeagueSectionTest, TheLeaguesGuessesAreLegible) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    servicestest::TempDir dir;
    devserver::DevServer server;
    ASSERT_TRUE(server.Start());
    const char* keep = std::getenv("VORNAK_SHOT_DIR");
    const fs::path shots = keep && *keep ? fs::path(keep) : dir.path;
    fs::create_directories(shots);
    const std::string card = "Screens/HomeCanvas/Home/EventScroll/Content/EVENT: evt-semifinal";
    const fs::path shot = shots / "league-section.png";
    const std::string script =
        "wait-route /shake/normal 20\n"
        "shake 0.5\n"
        "wait-route /auth/setupName 20\n"
        "advance 1\n"
        "tap Screens/AuthCanvas/SetupName/GuestButton\n"
        "wait-route /home 20\n"
        "advance 1.5\n"
        "reveal " +
        card + "\ntap " + card +
        "/Inner/OpenCloseButton\nwait-log Entry Height: \nadvance 2\nreveal " + card +
        "/Inner/OtherModulesContent/LeagueTop10Section\nadvance 0.5\nscreenshot " + shot.string() +
        "\n";
    const fs::path file = dir.path / "script.txt", out = dir.path / "out.txt";
    std::ofstream(file) << script;
    const std::string url = server.BaseUrl();
    const std::string command =
        "LC_ALL=en_GB.UTF-8 ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -s "
        "'-screen 0 640x1000x24' " +
        std::string(VORNAK_DESKTOP_PLAYER) + " --ephemeral --size " + std::to_string(kWidth) + "x" +
        std::to_string(kHeight) + " --url-pointer " + url + " --url-logs " + url + " --script " +
        file.string() + " > " + out.string() + " 2>&1";
    const int status = std::system(command.c_str());
    const std::string log = playertest::ReadText(out);
    ASSERT_TRUE(status == 0 && log.find(", 0 failed\n") != std::string::npos) << log;
    auto picture = playertest::ReadPng(shot);
    ASSERT_TRUE(picture) << log;
    ASSERT_EQ(picture->width, kWidth);
    ASSERT_EQ(picture->height, kHeight);
    EXPECT_GT(Count(*picture, 0, 0, kWidth, kHeight, White), 0);
    EXPECT_GT(Count(*picture, 0, 0, kWidth, kHeight, Gold), 0);
    EXPECT_GT(Count(*picture, 0, 0, kWidth, kHeight, Sky), 0);
}

}  // namespace
#endif
