/*
 * Drives the FFmpeg player against a loopback HTTP server that hands out a generated bar video
 * and, at a second address, a body that is no video. The fixture writes the clip into a temporary
 * folder, reads it into memory and serves it from there. Tests load an address, pump the player
 * from the test thread and judge it by its flags, its frame count, the requests the server logged
 * and the engine log. Time is real here: the checks on pace, pause and shutdown compare steady
 * clock readings or sleep.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "../ServicesTempDir.h"
#include "../net/LoopbackServer.h"
#include "engine/Log.h"
#include "engine/devices/FfmpegVideoPlayer.h"
#include "engine/media/VideoFile.h"

using namespace engine;

namespace {

class FfmpegVideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        Log::ClearRing();
        const auto file = dir.path / "bars.ts";
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its clip.
        ASSERT_TRUE(WriteBarsVideo(file, VideoFileShape{}, &error)) << error;
        std::ifstream in(file, std::ios::binary);
        video.assign(std::istreambuf_iterator<char>(in), {});
        server.server.Get("/bars.ts", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(video, "video/mp2t");
        });
        server.server.Get("/nothing.ts", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("not a video", "video/mp2t");
        });
        // Both routes are registered before the server starts, so no request can arrive ahead of
        // its handler.
        server.Start();
    }

    // Pumps as the frame loop would, until `done` or the bound.
    template <class Done>
    bool PumpUntil(FfmpegVideoPlayer& player, Done done,
                   std::chrono::milliseconds bound = std::chrono::seconds(10)) {
        // The condition is tested after each pump, and the 10 ms sleep allows at most about 1000
        // pumps in the default ten seconds. A zero bound returns false without pumping.
        const auto end = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < end) {
            player.Pump();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Order matters: members are destroyed in reverse, so the server goes first, while the `video`
    // bytes its handler reads through `this` still exist.
    servicestest::TempDir dir;
    std::string video;
    nettest::LoopbackServer server;
};

}  // namespace

TEST_F(FfmpegVideoPlayerTest, DecodesTheGeneratedVideoIntoFramesAtItsOwnPace) {
    FfmpegVideoPlayer player;
    player.SetAccessToken("secret-token");
    player.Load(server.Url("/bars.ts"));
    ASSERT_TRUE(PumpUntil(player, [&] { return player.IsMetadataLoaded(); }));
    // Not playing: nothing is shown yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    player.Pump();
    EXPECT_EQ(player.FramesShown(), 0);

    // Taken before Play, so the time measured below covers the whole playback.
    const auto started = std::chrono::steady_clock::now();
    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    ASSERT_TRUE(PumpUntil(player, [&] { return player.FramesShown() >= 3; }));
    auto texture = player.Output();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 320);
    EXPECT_EQ(texture->Height(), 180);
    // The first bar is near white, the last near black.
    const Image& image = texture->GetImage();
    // One channel gives at most 255, so a sum above 300 needs both red and green to be bright. The
    // point lies two pixels from the left edge, at half the height.
    EXPECT_GT(image.Pixel(2, 90)[0] + image.Pixel(2, 90)[1], 300);

    // Two seconds of video take about two seconds, not a burst.
    ASSERT_TRUE(PumpUntil(player, [&] { return player.Finished(); }));
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1500));
    EXPECT_FALSE(player.IsPlaying());

    // The token has to reach the server as a bearer header, yet must not appear in the engine log.
    auto requests = server.Log();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].Header("Authorization"), "Bearer secret-token");
    EXPECT_FALSE(Log::Contains("secret-token"));
}

TEST_F(FfmpegVideoPlayerTest, PauseHoldsTheFramesAndDestroyingMidPlayJoinsCleanly) {
    auto player = std::make_unique<FfmpegVideoPlayer>();
    player->Load(server.Url("/bars.ts"));
    player->Play();
    ASSERT_TRUE(PumpUntil(*player, [&] { return player->FramesShown() >= 2; }));
    player->Pause();
    EXPECT_FALSE(player->IsPlaying());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    player->Pump();  // at most the one frame already made
    // The baseline is read after the extra pump, so a frame that was ready when Pause came is not
    // mistaken for one shown during the pause.
    const int paused = player->FramesShown();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    player->Pump();
    EXPECT_EQ(player->FramesShown(), paused);
    player->Play();
    ASSERT_TRUE(PumpUntil(*player, [&] { return player->FramesShown() > paused; }));
    const auto before = std::chrono::steady_clock::now();
    player.reset();
    // Much of the clip is still unplayed, so this bound fails if the destructor waits for playback
    // to end.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
}

TEST_F(FfmpegVideoPlayerTest, OpensOnlyAddressesTheAppMayFetch) {
    // SetUp has written this file, so the local forms below are not refused merely because nothing
    // is there.
    const auto local = dir.path / "bars.ts";
    for (const std::string url :
         {"file://" + local.string(), local.string(), std::string("http://video.example/a.ts"),
          std::string("concat:") + local.string(), std::string()}) {
        FfmpegVideoPlayer player;
        player.Load(url);
        player.Play();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        player.Pump();
        EXPECT_FALSE(player.IsMetadataLoaded()) << url;
        EXPECT_FALSE(player.IsPlaying()) << url;
        EXPECT_EQ(player.FramesShown(), 0) << url;
    }
    EXPECT_TRUE(server.Log().empty());
}

TEST_F(FfmpegVideoPlayerTest, AnAddressWithNoVideoEndsQuietly) {
    FfmpegVideoPlayer player;
    player.Load(server.Url("/nothing.ts"));
    player.Play();
    // Finished also turns true when nothing could be decoded, so a caller waiting for the end is
    // not left hanging.
    ASSERT_TRUE(PumpUntil(player, [&] { return player.Finished(); }));
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.FramesShown(), 0);
}
