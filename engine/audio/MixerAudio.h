#pragma once
// Audio over SDL2_mixer. With no usable audio device it says so in one warning
// (ALSA's own error lines are kept off stderr) and falls back to SDL's "dummy"
// driver, so sounds are mixed into nothing and everything else works.
#include "engine/audio/Audio.h"

struct _Mix_Music;  // SDL_mixer's Mix_Music

namespace engine {

class MixerAudio : public Audio {
public:
    struct Options {
        bool dummyDriver = false;  // skip the real device (tests, headless runs)
        int channels = 16;         // effects that can sound at once
    };
    MixerAudio();
    explicit MixerAudio(Options options);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // False when even the dummy driver failed; then nothing sounds.
    bool IsOpen() const { return open_; }
    // Effects sounding now.
    int PlayingEffects() const;

    std::shared_ptr<SoundClip> LoadClip(const std::filesystem::path& file) override;
    void PlayOneShot(const std::shared_ptr<SoundClip>& clip, float volumeScale = 1.0f) override;
    bool LoadMusic(const std::filesystem::path& file) override;
    void PlayMusic() override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;

protected:
    void ApplyMusicVolume() override;

private:
    bool tryOpen(int channels);
    void freeMusic();

    bool open_ = false;
    ::_Mix_Music* music_ = nullptr;
};

}  // namespace engine
