// The start-up as a person sees it, up to home: the desktop player in a
// virtual X display against the local back end, photographed once the screen
// has settled. The pictures go to $VORNAK_SHOT_DIR when it is set, for a look
// by eye; the checks stand for "the texts are drawn, in their ink, where they belong".
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../engine/ServicesTempDir.h"
#include "PictureChecks.h"
#include "devserver/DevServer.h"

#ifdef VORNAK_DESKTOP_PLAYER
namespace {

namespace fs = std::filesystem;
using playertest::Count;
using playertest::Mean;

constexpr int kWidth = 540, kHeight = 960;
constexpr double kShotAt = 2.5;  // the fade-ins and the flow are over by then
constexpr double kEarly = 0.1;   // a fade-in has just begun

// The theme's colours as drawn: the light and the secondary font colours, the
// primary (gold) and the background.
bool White(const std::uint8_t* p) {
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}
bool Gold(const std::uint8_t* p) {
    return p[0] > 220 && p[1] > 170 && p[2] < 90;
}
bool BlueGrey(const std::uint8_t* p) {
    return p[2] > 170 && p[0] > 120 && p[0] < 210 && p[2] > p[0] + 15;
}
bool Red(const std::uint8_t* p) {
    return p[0] > 180 && p[1] < 120 && p[0] > p[2] + 80;
}
bool Navy(const std::array<double, 3>& c) {
    return std::abs(c[0] - 18) < 4 && std::abs(c[1] - 28) < 4 && std::abs(c[2] - 61) < 4;
}

class DesktopStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run is not installed";
        ASSERT_TRUE(server.Start());
    }

    struct Shot {
        double at;
        std::string name;
    };

    // Runs the desktop player with `flags`, photographing its window at each
    // shot's time, and returns the pictures in the same order.
    std::vector<std::optional<engine::Image>> Run(const std::string& flags,
                                                  const std::vector<Shot>& shots,
                                                  const std::string& env = "") {
        const char* keep = std::getenv("VORNAK_SHOT_DIR");
        fs::path folder = keep && *keep ? fs::path(keep) : dir.path;
        fs::create_directories(folder);
        fs::path out = dir.path / (shots.back().name + ".txt");
        std::string url = server.BaseUrl();
        std::string timed;
        double last = 0;
        for (const Shot& shot : shots) {
            timed += " --screenshot-after " + std::to_string(shot.at) + " " +
                     (folder / (shot.name + ".png")).string();
            last = std::max(last, shot.at);
        }
        // X and the input-method bus keep one-off allocations to the end of the process.
        std::string command =
            env +
            " ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -s '-screen 0 "
            "640x1000x24' " +
            std::string(VORNAK_DESKTOP_PLAYER) + " --ephemeral --size " + std::to_string(kWidth) +
            "x" + std::to_string(kHeight) + " --url-pointer " + url + " --url-logs " + url + " " +
            flags + timed + " --quit-after " + std::to_string(last + 0.3) + " > " + out.string() +
            " 2>&1";
        int status = std::system(command.c_str());
        log = playertest::ReadText(out);
        EXPECT_EQ(status, 0) << command << "\n" << log;
        std::vector<std::optional<engine::Image>> pictures;
        for (const Shot& shot : shots) {
            auto picture = playertest::ReadPng(folder / (shot.name + ".png"));
            EXPECT_TRUE(picture) << shot.name << "\n" << log;
            if (picture) {
                EXPECT_EQ(picture->width, kWidth);
                EXPECT_EQ(picture->height, kHeight);
            }
            pictures.push_back(std::move(picture));
        }
        return pictures;
    }

    std::optional<engine::Image> Shoot(const std::string& name, const std::string& flags) {
        return Run(flags, {{kShotAt, name}}).front();
    }

    // Just after a screen starts to fade in, only the background shows, dimmed
    // marks at most: no white.
    void ExpectNoFlash(const engine::Image& shot) {
        EXPECT_EQ(Count(shot, 0, 0, kWidth, kHeight, White), 0) << "white pixels";
        EXPECT_TRUE(Navy(Mean(shot, 5, kHeight - 25, 20, 20))) << "the background in a corner";
    }

    // The app's mark and name, above the middle.
    void ExpectBrand(const engine::Image& shot) {
        EXPECT_GT(Count(shot, 215, 225, 110, 110, Gold), 5000) << "the mark";
        EXPECT_GT(Count(shot, 100, 355, 340, 50, White), 1500) << "the name";
    }

    // The popup's panel across the middle, on the secondary colour, over the scrim.
    void ExpectDialog(const engine::Image& shot) {
        auto panel = Mean(shot, 48, 470, 10, 10);
        EXPECT_NEAR(panel[0], 30, 6) << "the dialog's panel";
        EXPECT_NEAR(panel[1], 42, 6);
        EXPECT_NEAR(panel[2], 85, 6);
        auto outside = Mean(shot, 5, 100, 20, 20);
        EXPECT_LT(outside[0] + outside[1] + outside[2], 60) << "the screen behind it, dimmed";
    }

    servicestest::TempDir dir;
    devserver::DevServer server;
    std::string log;
};

// With no --scene: the player starts from the boot scene, as a real run does.
TEST_F(DesktopStartupTest, LoadingScreenShowsItsStepText) {
    // A slow back end keeps the start-up on "/loading", at its version step.
    server.SetDelay(std::chrono::seconds(5));
    auto shots = Run("", {{kEarly, "launch"}, {kShotAt, "loading"}});
    ASSERT_TRUE(shots[0] && shots[1]);
    EXPECT_NE(log.find("Boot: loading \"Main\""), std::string::npos) << log;
    EXPECT_NE(log.find("Internet status: True"), std::string::npos) << log;
    ExpectNoFlash(*shots[0]);
    ExpectBrand(*shots[1]);
    EXPECT_GT(Count(*shots[1], 60, 600, 420, 40, BlueGrey), 300) << "the step text";
    EXPECT_GT(Count(*shots[1], 245, 535, 50, 50, Gold), 20) << "the spinner";
}

TEST_F(DesktopStartupTest, OfflineScreenSaysItWaitsForTheNetwork) {
    auto shot = Shoot("offline", "--scene Boot --offline");
    ASSERT_TRUE(shot);
    EXPECT_NE(log.find("Internet status: False"), std::string::npos) << log;
    EXPECT_TRUE(server.Requests().empty());
    ExpectBrand(*shot);
    auto card = Mean(*shot, 30, 600, 10, 10);
    EXPECT_NEAR(card[2], 85, 6) << "the card";
    EXPECT_GT(Count(*shot, 250, 500, 40, 40, Gold), 150) << "the icon";
    EXPECT_GT(Count(*shot, 100, 546, 340, 30, White), 600) << "the header";
    EXPECT_GT(Count(*shot, 40, 586, 460, 60, BlueGrey), 700) << "the body";
}

// The blocking forms of the start-up in the light ink, and the error form in red.
TEST_F(DesktopStartupTest, PopupsOnTheDialogCard) {
    struct Case {
        const char* name;
        const char* flags;
        std::function<void(devserver::DevServer&)> arrange;
        bool (*ink)(const std::uint8_t*);
        int header, body;  // at least this many pixels of ink
    };
    const Case cases[] = {
        {"forced-update-popup", "--scene Boot",
         [](devserver::DevServer& s) { s.SetReleased(false); }, White, 300, 600},
        {"offline-popup", "--scene Boot",
         [](devserver::DevServer& s) { s.FailNext(500, "down", "/localhost.api.json"); }, White,
         200, 600},
        {"error-popup", "--scene ErrorPopupTest", [](devserver::DevServer&) {}, Red, 300, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Reset();
        c.arrange(server);
        auto shot = Shoot(c.name, c.flags);
        ASSERT_TRUE(shot);
        ExpectDialog(*shot);
        EXPECT_GT(Count(*shot, 64, 334, 412, 56, c.ink), c.header) << "the header";
        EXPECT_GT(Count(*shot, 64, 398, 412, 148, c.ink), c.body) << "the body";
        EXPECT_GT(Count(*shot, 170, 570, 200, 56, Gold), 5000) << "the yes button";
    }
}

// A new device's first screens: the language asked for when the system's is
// not offered, the authentication shake, and the naming with its team list open.
TEST_F(DesktopStartupTest, TheNewDevicesScreensAreLegible) {
    auto language = Run("", {{kShotAt, "language"}}, "LC_ALL=fr_FR.UTF-8").front();
    ASSERT_TRUE(language);
    EXPECT_GT(Count(*language, 100, 360, 340, 45, White), 1500) << "the title";
    EXPECT_GT(Count(*language, 80, 445, 120, 30, White), 80) << "the chosen language";
    EXPECT_GT(Count(*language, 60, 612, 420, 56, Gold), 15000) << "the proceed button";

    auto shake = Run("", {{kShotAt, "shake"}}, "LC_ALL=en_GB.UTF-8").front();
    ASSERT_TRUE(shake);
    EXPECT_GT(Count(*shake, 165, 315, 210, 210, Gold), 20000) << "the disc";
    EXPECT_GT(Count(*shake, 205, 185, 130, 32, Gold), 600) << "the app's name";
    EXPECT_GT(Count(*shake, 80, 612, 380, 36, White), 1200) << "the instruction";

    // Shaken, named next; a click opens the team list once its pictures are in.
    // Held long enough for a slow machine to reach the shake while it lasts.
    auto teams = Run("--shake-after 1.5 3.0 --click-after 5.5 270 400", {{6.2, "teams"}},
                     "LC_ALL=en_GB.UTF-8")
                     .front();
    ASSERT_TRUE(teams);
    EXPECT_GT(Count(*teams, 60, 240, 120, 22, BlueGrey), 150) << "the name label";
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_GT(Count(*teams, 128, 458 + 56 * row, 150, 28, White), 60) << "a team's name";
    }
    EXPECT_GT(Count(*teams, 84, 512, 32, 32, [](const std::uint8_t* p) { return p[0] > 120; }), 150)
        << "a team's picture";
    EXPECT_GT(Count(*teams, 200, 688, 140, 24, White), 200) << "enter as guest";
}

// A new guest shaken and entered unnamed reaches home: the header band with
// its logo, the past results, and the feed's cards in rows, each with its
// kind and title drawn.
TEST_F(DesktopStartupTest, HomeShowsTheFeedsCardsLegibly) {
    // The age popup a new guest meets is answered first: "18 or older", then submit.
    auto home = Run("--shake-after 1.5 3.0 --click-after 5.5 270 700 --click-after 7.2 270 548 "
                    "--click-after 7.6 270 643",
                    {{9.6, "home"}}, "LC_ALL=en_GB.UTF-8")
                    .front();
    ASSERT_TRUE(home);
    auto sum = [](const std::array<double, 3>& c) { return c[0] + c[1] + c[2]; };
    auto background = Mean(*home, 5, 500, 10, 10);
    EXPECT_TRUE(Navy(background)) << "the background beside the cards";
    for (int x : {10, 330}) {
        auto header = Mean(*home, x, 10, 100, 80);
        EXPECT_GT(sum(header), sum(background) + 40) << "the header band at x " << x;
        EXPECT_GT(header[2], header[0] + 40) << "in the theme's blue";
    }
    EXPECT_GT(Count(*home, 240, 20, 60, 60, White), 40) << "the logo's mark";

    EXPECT_GT(Count(*home, 24, 106, 40, 40, Gold), 40) << "the league strip's icon";

    // The past results come first: two closed result cards, each with its
    // tab in the primary colour at the right.
    constexpr int kResults = 184, kResultPitch = 112;
    for (int card = 0; card < 2; ++card)
        EXPECT_GT(Count(*home, 390, kResults + kResultPitch * card + 8, 110, 30, Gold), 2000)
            << "result card " << card << "'s tab";

    // Then the started event's card: its contenders' captions on the left,
    // its tab saying so in the primary colour on white at the right.
    constexpr int kFirstCard = kResults + 2 * kResultPitch, kEventHeight = 112;
    EXPECT_GT(Count(*home, 30, kFirstCard + 90, 90, 20, White), 60) << "the left caption";
    EXPECT_GT(Count(*home, 280, kFirstCard + 90, 100, 20, White), 60) << "the right caption";
    EXPECT_GT(Count(*home, 390, kFirstCard + 20, 110, 60, Gold), 150) << "the tab's text";
    EXPECT_GT(Count(*home, 380, kFirstCard + 85, 130, 20, White), 1500) << "the tab's slice";

    // Then the highlight banners, 222 pixels apart: each picture fills its
    // card (no blank quad over it), and its kind's tag is gold on the left.
    constexpr int kBanners = kFirstCard + kEventHeight + 12, kBannerPitch = 222;
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE("banner " + std::to_string(row));
        const int top = kBanners + kBannerPitch * row;
        EXPECT_LT(Count(*home, 200, top + 90, 280, 90, White), 50) << "the picture";
        EXPECT_GT(sum(Mean(*home, 200, top + 90, 280, 90)), sum(background) + 60);
        EXPECT_GT(Count(*home, 40, top + 16, 120, 28, Gold), 1500) << "the tag";
    }
}

// The offline popup's button loads "Main" again, which fades in from the
// background as at launch.
TEST_F(DesktopStartupTest, AReloadFadesInFromTheBackground) {
    server.FailNext(500, "down", "/localhost.api.json");
    // The click reloads at the end of the frame that takes it, which on a slow
    // machine (sanitizers, a loaded CI) ends well after the click; the shot
    // leaves a few frames for it and is still early in the 1 s fade-in.
    auto shots = Run("--scene Boot --click-after 1.5 270 598",
                     {{1.4, "before-reload"}, {1.5 + 0.35, "reload"}, {kShotAt, "reloaded"}});
    ASSERT_TRUE(shots[0] && shots[1] && shots[2]);
    ExpectDialog(*shots[0]);
    ExpectNoFlash(*shots[1]);
    ExpectBrand(*shots[2]);
    EXPECT_LT(Mean(*shots[2], 5, 100, 20, 20)[2], 70) << "no popup";
    EXPECT_NE(log.find("Session loader entered."), std::string::npos) << log;
}

}  // namespace
#endif
