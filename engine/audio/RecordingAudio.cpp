/*
 * Records plays and music starts and stops without making a sound. Loading only checks that the
 * file exists, so its contents are not examined. Recorded volumes go through the same
 * OneShotVolume as real playback.
 */
#include "engine/audio/RecordingAudio.h"

#include "engine/Log.h"

namespace engine {

namespace {

bool present(const std::filesystem::path& file, const char* what) {
    // With the error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return true;
    Log::Warning("Audio: cannot load the {} {}: no such file", what, file.string());
    return false;
}

}  // namespace

std::shared_ptr<SoundClip> RecordingAudio::LoadClip(const std::filesystem::path& file) {
    return present(file, "clip") ? std::make_shared<SoundClip>(file.stem().string()) : nullptr;
}

void RecordingAudio::PlayOneShot(const std::shared_ptr<SoundClip>& clip, float volumeScale) {
    if (clip) plays_.push_back({clip->Name(), OneShotVolume(volumeScale)});
}

bool RecordingAudio::LoadMusic(const std::filesystem::path& file) {
    StopMusic();
    music_ = present(file, "music") ? file : std::filesystem::path();
    return !music_.empty();
}

void RecordingAudio::PlayMusic() {
    if (music_.empty()) return;
    musicPlaying_ = true;
    // Counts a call made while music is already playing too: two starts and then two stops record
    // 2 starts but 1 stop.
    ++musicStarts_;
}

void RecordingAudio::StopMusic() {
    if (!musicPlaying_) return;
    musicPlaying_ = false;
    ++musicStops_;
}

std::vector<std::string> RecordingAudio::PlayedClips() const {
    std::vector<std::string> names;
    for (const auto& p : plays_) names.push_back(p.clip);
    return names;
}

// Only the records go; the loaded music and whether it is playing stay as they were.
void RecordingAudio::Clear() {
    plays_.clear();
    musicStarts_ = musicStops_ = 0;
}

}  // namespace engine
