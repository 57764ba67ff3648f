#pragma once
// The desktop player in a virtual X display against the local back end,
// running a script in its window; its pictures go to $VORNAK_SHOT_DIR when
// that is set, for a look by eye. And the theme's colours as drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "../engine/ServicesTempDir.h"
#include "PictureChecks.h"
#include "devserver/DevServer.h"

#ifdef VORNAK_DESKTOP_PLAYER
namespace playertest {

inline bool White(const std::uint8_t* p) {
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}
// The theme's primary colour.
inline bool Gold(const std::uint8_t* p) {
    return p[0] > 220 && p[1] > 170 && p[2] < 90;
}
// The theme's alternative colour.
inline bool Sky(const std::uint8_t* p) {
    return p[2] > 200 && p[1] > 140 && p[0] < 110;
}

class DesktopScriptTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 540, kHeight = 960;

    void SetUp() override {
        if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run is not installed";
        ASSERT_TRUE(server.Start());
        const char* keep = std::getenv("VORNAK_SHOT_DIR");
        shots = keep && *keep ? std::filesystem::path(keep) : dir.path;
        std::filesystem::create_directories(shots);
    }

    // Runs `script` in the player, with `flags` added; true when it ran to its
    // end with no step failed.
    bool RunScript(const std::string& script, const std::string& flags = "") {
        const std::filesystem::path file = dir.path / "script.txt", out = dir.path / "out.txt";
        std::ofstream(file) << script;
        const std::string url = server.BaseUrl();
        // X and the input-method bus keep one-off allocations to the end of the process.
        const std::string command =
            "LC_ALL=en_GB.UTF-8 ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -s "
            "'-screen 0 640x1000x24' " +
            std::string(VORNAK_DESKTOP_PLAYER) + " --ephemeral --size " + std::to_string(kWidth) +
            "x" + std::to_string(kHeight) + " --url-pointer " + url + " --url-logs " + url +
            " --script " + file.string() + " " + flags + " > " + out.string() + " 2>&1";
        const int status = std::system(command.c_str());
        log = ReadText(out);
        return status == 0 && log.find(", 0 failed\n") != std::string::npos;
    }

    // The picture the script saved as `name`.png in the shot folder, at the window's size.
    std::optional<engine::Image> Shot(const std::string& name) {
        auto picture = ReadPng(shots / (name + ".png"));
        EXPECT_TRUE(picture) << name << "\n" << log;
        if (picture) {
            EXPECT_EQ(picture->width, kWidth);
            EXPECT_EQ(picture->height, kHeight);
        }
        return picture;
    }

    servicestest::TempDir dir;
    devserver::DevServer server;
    std::filesystem::path shots;
    std::string log;
};

}  // namespace playertest
#endif
