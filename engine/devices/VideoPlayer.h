#pragma once
// A player for the video-hosting service's videos. Main thread.
#include <memory>
#include <string>
#include <string_view>

#include "engine/media/Texture.h"

namespace engine {

class VideoPlayer {
public:
    virtual ~VideoPlayer() = default;
    virtual void SetAccessToken(std::string token) = 0;
    virtual void Load(std::string_view url) = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool IsMetadataLoaded() const = 0;
    // The picture the video plays into, the same texture for the player's
    // life; null for a player that draws nothing.
    virtual std::shared_ptr<Texture> Output() const { return nullptr; }
    // Once a frame, on the main thread: takes in what the player made since.
    virtual void Pump() {}
};

// The desktop plays nothing: it pretends. Loading gives the metadata at once
// (tests can hold it back); playing needs a loaded video.
class StandInVideoPlayer : public VideoPlayer {
public:
    void SetAccessToken(std::string token) override { token_ = std::move(token); }
    void Load(std::string_view url) override;
    void Play() override { playing_ = metadataLoaded_; }
    void Pause() override { playing_ = false; }
    bool IsPlaying() const override { return playing_; }
    bool IsMetadataLoaded() const override { return metadataLoaded_; }

    void SetMetadataArrives(bool arrives) { metadataArrives_ = arrives; }
    const std::string& Url() const { return url_; }
    bool HasAccessToken() const { return !token_.empty(); }

private:
    std::string token_;  // a secret: never logged
    std::string url_;
    bool metadataArrives_ = true;
    bool metadataLoaded_ = false;
    bool playing_ = false;
};

}  // namespace engine
