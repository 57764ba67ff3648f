#pragma once
// Sound: one music source and one-shot effect clips that overlap. Main thread.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A loaded effect, named after its file ("click" for click.wav).
class SoundClip {
public:
    explicit SoundClip(std::string name) : name_(std::move(name)) {}
    virtual ~SoundClip() = default;
    const std::string& Name() const { return name_; }

private:
    std::string name_;
};

class Audio {
public:
    virtual ~Audio() = default;

    // Null, with a log line, when the file cannot be loaded.
    virtual std::shared_ptr<SoundClip> LoadClip(const std::filesystem::path& file) = 0;
    // Plays once over whatever is already sounding, at the effects volume times
    // `volumeScale`. A null clip plays nothing.
    virtual void PlayOneShot(const std::shared_ptr<SoundClip>& clip, float volumeScale = 1.0f) = 0;

    // Replaces the music (stopping it); false, with a log line, when unreadable.
    virtual bool LoadMusic(const std::filesystem::path& file) = 0;
    virtual void PlayMusic() = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() const = 0;

    // Volumes are 0 to 1, clamped.
    void SetEffectsVolume(float volume);
    float EffectsVolume() const { return effectsVolume_; }
    void SetMusicVolume(float volume);
    float MusicVolume() const { return musicVolume_; }
    // Takes effect at the next PlayMusic().
    void SetMusicLoop(bool loop) { musicLoops_ = loop; }
    bool MusicLoops() const { return musicLoops_; }

protected:
    virtual void ApplyMusicVolume() {}
    // The volume of one effect played with `volumeScale`.
    float OneShotVolume(float volumeScale) const;

private:
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    bool musicLoops_ = true;
};

}  // namespace engine
