#pragma once
// The desktop's video player: FFmpeg opens and decodes the video on a worker
// thread, paced by the video's own timestamps while playing; the main thread
// takes the newest frame into the output texture in Pump. Only addresses the
// app may fetch from (engine/net/AddressRule.h) are opened, over http(s) only.
// Destroying it stops the worker and joins it.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/devices/VideoPlayer.h"
#include "engine/media/Image.h"

namespace engine {

class FfmpegVideoPlayer : public VideoPlayer {
public:
    FfmpegVideoPlayer();
    ~FfmpegVideoPlayer() override;
    FfmpegVideoPlayer(const FfmpegVideoPlayer&) = delete;
    FfmpegVideoPlayer& operator=(const FfmpegVideoPlayer&) = delete;

    void SetAccessToken(std::string token) override;
    void Load(std::string_view url) override;
    void Play() override;
    void Pause() override;
    bool IsPlaying() const override;
    bool IsMetadataLoaded() const override;
    std::shared_ptr<Texture> Output() const override { return output_; }
    void Pump() override;

    // Frames taken into the output so far (tests).
    int FramesShown() const { return framesShown_; }
    // The worker has finished: the end of the video, an error or a stop.
    bool Finished() const;

private:
    // What the main thread and the worker share; the worker keeps it alive
    // for as long as it runs.
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake;
        bool playing = false;
        bool stop = false;
        bool metadata = false;
        bool finished = false;
        std::optional<Image> frame;  // the newest frame not yet taken
    };

    void Stop();
    static void Run(std::shared_ptr<Shared> shared, std::string url, std::string token);

    std::string token_;  // a secret: never logged
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
    std::shared_ptr<Texture> output_;
    int framesShown_ = 0;
};

}  // namespace engine
