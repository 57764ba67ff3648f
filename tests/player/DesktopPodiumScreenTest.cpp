// The podium screen as a person sees it: the desktop player in a virtual X
// display against the local back end, two places filled and the third
// competitor's place buttons shown. The picture goes to $VORNAK_SHOT_DIR when
// it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../engine/ServicesTempDir.h"
#include "PictureChecks.h"
#include "Scripts.h"
#include "devserver/DevServer.h"

#ifdef VORNAK_DESKTOP_PLAYER
namespace {

namespace fs = std::filesystem;
using playertest::Count;

constexpr int kWidth = 540, kHeight = 960;

bool White(const std::uint8_t* p) {
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}
bool Gold(const std::uint8_t* p) {
    return p[0] > 220 && p[1] > 170 && p[2] < 90;
}

const std::string kCard = "Screens/HomeCanvas/Home/EventScroll/Content/EVENT: evt-grand-prix";
const std::string kScreen = "Screens/PodiumCanvas/PodiumPredictionRoute";

std::string Competitor(const std::string& id) {
    return kScreen + "/CompetitorList/Content/PodiumCompetitor: " + id;
}

TEST(DesktopPodiumScreenTest, ThePlacesCardsAndPlaceButtonsAreLegible) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    servicestest::TempDir dir;
    devserver::DevServer server;
    ASSERT_TRUE(server.Start());
    const char* keep = std::getenv("VORNAK_SHOT_DIR");
    const fs::path shots = keep && *keep ? fs::path(keep) : dir.path;
    fs::create_directories(shots);
    const fs::path shot = shots / "podium-screen.png";

    std::string script = playertest::kGuestToHome;
    script += "reveal " + kCard + "\ntap " + kCard +
              "/Inner/OpenCloseButton\nwait-route /event/podium/prediction/ 10\nadvance 1\n";
    for (auto [id, place] : {std::pair{"cmp-driver-b", "1ST"}, std::pair{"cmp-driver-a", "2ND"}})
        script += "tap " + Competitor(id) + "\nadvance 1.2\ntap " + Competitor(id) +
                  "/Selectors/Place" + place + "\nadvance 1\n";
    script +=
        "tap " + Competitor("cmp-driver-c") + "\nadvance 1.5\nscreenshot " + shot.string() + "\n";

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

    // Half-size canvas units: the event's name under the header, the filled
    // 1st and 2nd places with their names, the empty 3rd's number in the
    // primary colour, and the third card's place buttons in the primary colour.
    EXPECT_GT(Count(*picture, 40, 110, 460, 45, White), 300) << "the event's name";
    EXPECT_GT(Count(*picture, 200, 320, 140, 25, White), 80) << "the 1st place's name";
    EXPECT_GT(Count(*picture, 40, 345, 140, 25, White), 80) << "the 2nd place's name";
    EXPECT_GT(Count(*picture, 350, 195, 150, 180, Gold), 300) << "the empty 3rd place";
    EXPECT_GT(Count(*picture, 300, 380, 240, 520, Gold), 2000) << "the place buttons";
}

}  // namespace
#endif
