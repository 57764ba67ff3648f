// The start-up as a person sees it: the desktop player in a virtual X display
// against the local back end, photographed once the screen has settled. The
// pictures go to $VORNAK_SHOT_DIR when it is set, for a look by eye; the
// checks stand for "the texts are drawn, in their ink, where they belong".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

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

bool White(const std::uint8_t* p) {
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}
bool Yellow(const std::uint8_t* p) {
    return p[0] > 200 && p[1] > 150 && p[2] < 100;
}
bool Dark(const std::uint8_t* p) {
    return p[0] + p[1] + p[2] < 240;
}
bool Red(const std::uint8_t* p) {
    return p[0] > 150 && p[1] < 90 && p[2] < 90;
}

class DesktopStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run is not installed";
        ASSERT_TRUE(server.Start());
    }

    // Runs the desktop player with `flags` and returns what its window showed.
    std::optional<engine::Image> Shoot(const std::string& name, const std::string& flags) {
        const char* keep = std::getenv("VORNAK_SHOT_DIR");
        fs::path folder = keep && *keep ? fs::path(keep) : dir.path;
        fs::create_directories(folder);
        fs::path shot = folder / (name + ".png"), out = dir.path / (name + ".txt");
        std::string url = server.BaseUrl();
        // X and the input-method bus keep one-off allocations to the end of the process.
        std::string command =
            "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -s '-screen 0 "
            "640x1000x24' " +
            std::string(VORNAK_DESKTOP_PLAYER) + " --ephemeral --size " + std::to_string(kWidth) +
            "x" + std::to_string(kHeight) + " --url-pointer " + url + " --url-logs " + url + " " +
            flags + " --screenshot-after " + std::to_string(kShotAt) + " " + shot.string() +
            " --quit-after " + std::to_string(kShotAt + 0.3) + " > " + out.string() + " 2>&1";
        int status = std::system(command.c_str());
        log = playertest::ReadText(out);
        EXPECT_EQ(status, 0) << command << "\n" << log;
        auto picture = playertest::ReadPng(shot);
        EXPECT_TRUE(picture) << log;
        if (picture) {
            EXPECT_EQ(picture->width, kWidth);
            EXPECT_EQ(picture->height, kHeight);
        }
        return picture;
    }

    // The dialog of the popup layer: a white card across the middle.
    void ExpectDialog(const engine::Image& shot) {
        auto card = Mean(shot, 45, 270, 20, 20);
        for (double c : card) EXPECT_GT(c, 240) << "the dialog's card";
        auto outside = Mean(shot, 5, 100, 20, 20);
        EXPECT_LT(outside[0] + outside[1] + outside[2], 200) << "the screen behind it";
    }

    servicestest::TempDir dir;
    devserver::DevServer server;
    std::string log;
};

// With no --scene: the player starts from the boot scene, as a real run does.
TEST_F(DesktopStartupTest, LoadingScreenShowsItsStepText) {
    auto shot = Shoot("loading", "");
    ASSERT_TRUE(shot);
    EXPECT_NE(log.find("Boot: loading \"Main\""), std::string::npos) << log;
    EXPECT_NE(log.find("Session loader entered."), std::string::npos) << log;
    EXPECT_GT(Count(*shot, 100, 360, 340, 80, Yellow), 2000) << "the title";
    EXPECT_GT(Count(*shot, 100, 515, 340, 50, White), 400) << "the step text";
}

TEST_F(DesktopStartupTest, OfflineScreenSaysItWaitsForTheNetwork) {
    auto shot = Shoot("offline", "--scene Boot --offline");
    ASSERT_TRUE(shot);
    EXPECT_NE(log.find("Internet status: False"), std::string::npos) << log;
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_GT(Count(*shot, 100, 360, 340, 80, Yellow), 2000) << "the title";
    EXPECT_GT(Count(*shot, 100, 500, 340, 45, White), 700) << "the header";
    EXPECT_GT(Count(*shot, 80, 565, 380, 50, [](const std::uint8_t* p) { return p[2] > 170; }), 700)
        << "the body";
}

// The blocking forms of the start-up in grey ink, and the error form in red.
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
         [](devserver::DevServer& s) { s.SetReleased(false); }, Dark, 400, 800},
        {"offline-popup", "--scene Boot",
         [](devserver::DevServer& s) { s.FailNext(500, "down", "/localhost.api.json"); }, Dark, 300,
         800},
        {"error-popup", "--scene ErrorPopupTest", [](devserver::DevServer&) {}, Red, 800, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Reset();
        c.arrange(server);
        auto shot = Shoot(c.name, c.flags);
        ASSERT_TRUE(shot);
        ExpectDialog(*shot);
        EXPECT_GT(Count(*shot, 60, 320, 420, 60, c.ink), c.header) << "the header";
        EXPECT_GT(Count(*shot, 60, 420, 420, 120, c.ink), c.body) << "the body";
    }
}

}  // namespace
#endif
