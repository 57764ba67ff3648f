// The players' pictures: the headless player's screenshot of the render test
// scene against a golden image, and the desktop player under a virtual X
// display, where a click on the button changes what the window shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../engine/ServicesTempDir.h"
#include "PictureChecks.h"

namespace {

namespace fs = std::filesystem;

using playertest::Differing;
using playertest::Mean;
using playertest::ReadPng;
using playertest::SourceDir;

TEST(DesktopRenderTest, HeadlessScreenshotMatchesTheGoldenImage) {
    servicestest::TempDir dir;
    fs::path shot = dir.path / "shot.png", script = dir.path / "script.txt";
    std::ofstream(script) << "frames 3\nscreenshot " << shot.string() << "\n";
    std::string command = std::string(VORNAK_HEADLESS_PLAYER) +
                          " --ephemeral --quiet --scene RenderTest" +
                          " --shot-size 270x480 --script " + script.string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto picture = ReadPng(shot);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 270);
    ASSERT_EQ(picture->height, 480);

    fs::path golden = SourceDir() / "tests/engine/render/golden/render_test.png";
    if (std::getenv("VORNAK_UPDATE_GOLDEN"))
        fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
    auto expected = ReadPng(golden);
    ASSERT_TRUE(expected) << golden;
    ASSERT_EQ(expected->rgba.size(), picture->rgba.size());
    // Font rasterisers differ in edge pixels; the picture must not.
    EXPECT_LT(Differing(*picture, *expected, 40), 0.01);
    EXPECT_LT(Differing(*picture, *expected, 8), 0.05);
}

#ifdef VORNAK_DESKTOP_PLAYER
TEST(DesktopRenderTest, DesktopPlayerShowsTheSceneAndAClickChangesIt) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    servicestest::TempDir dir;
    fs::path before = dir.path / "before.png", after = dir.path / "after.png";
    // At 270 × 480 the canvas is scaled by a quarter; the button's centre sits at (135, 437).
    // X, GL and the input-method bus keep one-off allocations to the end of the
    // process; the painter's own clean-up is checked in-process by the engine tests.
    std::string command =
        "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -s '-screen 0 640x800x24' " +
        std::string(VORNAK_DESKTOP_PLAYER) + " --ephemeral --scene RenderTest --size 270x480" +
        " --screenshot-after 0.6 " + before.string() + " --click-after 0.9 135 437" +
        " --screenshot-after 1.5 " + after.string() + " --quit-after 1.8 > " +
        (dir.path / "out.txt").string() + " 2>&1";
    if (std::system(command.c_str()) != 0) {
        FAIL() << command << "\n" << playertest::ReadText(dir.path / "out.txt");
    }
    auto first = ReadPng(before), second = ReadPng(after);
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->width, 270);
    ASSERT_EQ(first->height, 480);

    // The scene is shown: the gradient's top is blue, the title white.
    auto top = Mean(*first, 0, 0, 20, 10);
    EXPECT_GT(top[2], top[0] + 60);
    // The button is dark before the click and green after; its label says so.
    auto darkFace = Mean(*first, 65, 430, 10, 10), greenFace = Mean(*second, 65, 430, 10, 10);
    EXPECT_LT(darkFace[1], 80);
    EXPECT_GT(greenFace[1], 140);
    EXPECT_LT(greenFace[0], 60);
    EXPECT_GT(Differing(*first, *second, 40), 0.005);
    // Away from the button nothing moved.
    auto titleBefore = Mean(*first, 0, 80, 270, 90), titleAfter = Mean(*second, 0, 80, 270, 90);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(titleBefore[c], titleAfter[c], 1.0);
}
#endif

// Without a display SDL would settle for its offscreen driver and the window
// would run unseen; the player says so instead, unless asked to draw offscreen.
TEST(DesktopRenderTest, DesktopPlayerWithoutADisplaySaysSoUnlessAskedToDrawOffscreen) {
#ifndef VORNAK_DESKTOP_PLAYER
    GTEST_SKIP() << "no desktop player in this build";
#else
    servicestest::TempDir dir;
    fs::path out = dir.path / "out.txt";
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
    // A player that ran unseen would quit after 3 s with 0.
    for (const char* driver : {"", "SDL_VIDEODRIVER=x11 "}) {
        SCOPED_TRACE(*driver ? driver : "no driver forced");
        std::string command = noDisplay + driver + VORNAK_DESKTOP_PLAYER +
                              " --ephemeral --quit-after 3 > " + out.string() + " 2>&1";
        EXPECT_NE(std::system(command.c_str()), 0);
        std::string text = playertest::ReadText(out);
        EXPECT_NE(text.find("cannot open a window"), std::string::npos) << text;
        EXPECT_NE(text.find("vornak-headless"), std::string::npos) << text;
        EXPECT_NE(text.find("--offscreen"), std::string::npos) << text;
    }

    // The offscreen driver loads EGL, Mesa and the input-method bus, which keep
    // one-off allocations past their unloading.
    fs::path shot = dir.path / "shot.png";
    std::string command = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" " + noDisplay +
                          VORNAK_DESKTOP_PLAYER +
                          " --ephemeral --offscreen --scene RenderTest --size 270x480"
                          " --screenshot-after 0.3 " +
                          shot.string() + " --quit-after 0.5 > " + out.string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << playertest::ReadText(out);
    auto picture = ReadPng(shot);
    ASSERT_TRUE(picture) << playertest::ReadText(out);
    EXPECT_EQ(picture->width, 270);
    auto top = Mean(*picture, 0, 0, 20, 10);
    EXPECT_GT(top[2], top[0] + 60) << "the scene's blue top";
#endif
}

}  // namespace
