// The series pick as a person sees it: the desktop player in a virtual X
// display showing the players' series test scene, opened with its first three
// games marked. The picture goes to $VORNAK_SHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../engine/ServicesTempDir.h"
#include "PictureChecks.h"

#ifdef VORNAK_DESKTOP_PLAYER
namespace {

namespace fs = std::filesystem;
using playertest::Count;

constexpr int kWidth = 540, kHeight = 960;

// The theme's primary colour: a chosen game's mark.
bool Gold(const std::uint8_t* p) {
    return p[0] > 220 && p[1] > 170 && p[2] < 90;
}
bool Light(const std::uint8_t* p) {
    return p[0] > 150 && p[1] > 150 && p[2] > 150;
}

TEST(DesktopSeriesPickTest, TheMarkedGamesShowOnTheirContendersRows) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    servicestest::TempDir dir;
    const char* keep = std::getenv("VORNAK_SHOT_DIR");
    fs::path shots = keep && *keep ? fs::path(keep) : dir.path;
    fs::create_directories(shots);
    fs::path shot = shots / "series-pick.png", out = dir.path / "out.txt";
    std::string command =
        "LC_ALL=en_GB.UTF-8 ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -s "
        "'-screen 0 640x1000x24' " +
        std::string(VORNAK_DESKTOP_PLAYER) + " --ephemeral --scene SeriesPickTest --size " +
        std::to_string(kWidth) + "x" + std::to_string(kHeight) + " --screenshot-after 2.5 " +
        shot.string() + " --quit-after 2.8 > " + out.string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << playertest::ReadText(out);
    auto picture = playertest::ReadPng(shot);
    ASSERT_TRUE(picture) << playertest::ReadText(out);
    ASSERT_EQ(picture->width, kWidth);
    ASSERT_EQ(picture->height, kHeight);

    // Half the canvas: the 640-high card is centred, the module hangs from its
    // top edge and its games are centred on the left 716 of the card's 996.
    const int moduleTop = (kHeight - 320) / 2, areaCentre = (kWidth - 498) / 2 + 179;
    const int topRow = moduleTop + 115, bottomRow = moduleTop + 160, box = 12;
    auto markAt = [&](int column, int row) {
        int x = areaCentre + (column - 2) * 33;
        return Count(*picture, x - box, row - box, 2 * box, 2 * box, Gold);
    };
    EXPECT_GT(markAt(0, topRow), 100) << "game 1 to the left contender";
    EXPECT_GT(markAt(1, bottomRow), 100) << "game 2 to the right contender";
    EXPECT_GT(markAt(2, topRow), 100) << "game 3 to the left contender";
    EXPECT_LT(markAt(1, topRow), 20);
    EXPECT_LT(markAt(0, bottomRow), 20);
    EXPECT_LT(markAt(3, topRow) + markAt(3, bottomRow), 20) << "game 4 is still open";
    // The games' numbers are written in light ink above the rows.
    EXPECT_GT(Count(*picture, areaCentre - 90, moduleTop + 60, 180, 30, Light), 40);
}

}  // namespace
#endif
