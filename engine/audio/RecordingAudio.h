#pragma once
// A silent Audio for tests: remembers what was asked of it.
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

class RecordingAudio : public Audio {
public:
    struct Play {
        std::string clip;
        float volume = 0;  // effects volume times the scale
    };

    // Gives a clip named after the file when the file exists, as the real one would.
    std::shared_ptr<SoundClip> LoadClip(const std::filesystem::path& file) override;
    void PlayOneShot(const std::shared_ptr<SoundClip>& clip, float volumeScale = 1.0f) override;
    bool LoadMusic(const std::filesystem::path& file) override;
    void PlayMusic() override;
    void StopMusic() override;
    bool IsMusicPlaying() const override { return musicPlaying_; }

    const std::vector<Play>& Plays() const { return plays_; }
    std::vector<std::string> PlayedClips() const;
    int MusicStarts() const { return musicStarts_; }
    int MusicStops() const { return musicStops_; }
    const std::filesystem::path& Music() const { return music_; }
    void Clear();

private:
    std::vector<Play> plays_;
    std::filesystem::path music_;
    bool musicPlaying_ = false;
    int musicStarts_ = 0;
    int musicStops_ = 0;
};

}  // namespace engine
