/*
 * Plays clips and music through SDL_mixer once the constructor has opened a device, real or dummy.
 * `open_` records that success, and the methods that reach the mixer check it first, so without a
 * device they do nothing or return null, false or 0. Clips own their chunks and are shared with
 * the caller; the single music track belongs to this object.
 */
#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include "engine/Log.h"

namespace engine {
namespace {

class MixerClip : public SoundClip {
public:
    MixerClip(std::string name, Mix_Chunk* chunk) : SoundClip(std::move(name)), chunk_(chunk) {}
    ~MixerClip() override { Mix_FreeChunk(chunk_); }  // halts any channel still playing it
    MixerClip(const MixerClip&) = delete;
    MixerClip& operator=(const MixerClip&) = delete;
    Mix_Chunk* Chunk() const { return chunk_; }

private:
    Mix_Chunk* chunk_;
};

// ALSA reports to stderr, line by line, every step of a failed open (eight
// lines on a machine without a card); SDL_GetError already says what failed.
// The library SDL loads at run time is the one linked here, so this reaches it.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

int toMixer(float volume) {
    return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

MixerAudio::MixerAudio() : MixerAudio(Options{}) {}

MixerAudio::MixerAudio(Options options) {
    // Set before the first open, since that is when ALSA would print its errors.
    snd_lib_error_set_handler(quietAlsa);
    if (!options.dummyDriver) open_ = tryOpen(options.channels);
    if (!open_) {
        if (!options.dummyDriver)
            Log::Warning("Audio: no audio device ({}); using the dummy driver", SDL_GetError());
        // SDL reads this hint when the audio subsystem starts, so it must be set before tryOpen. A
        // requested dummy driver also comes this way, without the warning.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        open_ = tryOpen(options.channels);
        // The hint outlives this object; a later one tries the real device again.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!open_) Log::Error("Audio: cannot open even the dummy driver: {}", SDL_GetError());
    }
}

bool MixerAudio::tryOpen(int channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Undoes the init above. If the subsystem stayed up, the second attempt would keep the
        // driver already chosen and ignore the dummy hint.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(channels);
    return true;
}

MixerAudio::~MixerAudio() {
    if (!open_) return;
    // Channels and music stop before the device closes, and the subsystem quits last, matching the
    // one init kept by tryOpen.
    Mix_HaltChannel(-1);
    freeMusic();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<SoundClip> MixerAudio::LoadClip(const std::filesystem::path& file) {
    if (!open_) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        Log::Warning("Audio: cannot load the clip {}: {}", file.string(), Mix_GetError());
        return nullptr;
    }
    return std::make_shared<MixerClip>(file.stem().string(), chunk);
}

void MixerAudio::PlayOneShot(const std::shared_ptr<SoundClip>& clip, float volumeScale) {
    // The cast gives null both for a null clip and for one that another Audio made, which has no
    // chunk to play.
    auto* mixerClip = dynamic_cast<MixerClip*>(clip.get());
    if (!open_ || !mixerClip) return;
    const int channel = Mix_PlayChannel(-1, mixerClip->Chunk(), 0);
    if (channel < 0) {
        Log::Debug("Audio: no free channel for " + clip->Name());  // every channel busy: drop it
        return;
    }
    // The channel is known only once the clip has started. A channel keeps its volume from the
    // previous effect, so it is set for each play.
    Mix_Volume(channel, toMixer(OneShotVolume(volumeScale)));
}

bool MixerAudio::LoadMusic(const std::filesystem::path& file) {
    if (!open_) return false;
    // The old music goes before the new file is tried, so a failed load leaves no music at all.
    freeMusic();
    music_ = Mix_LoadMUS(file.c_str());
    if (!music_) Log::Warning("Audio: cannot load the music {}: {}", file.string(), Mix_GetError());
    return music_ != nullptr;
}

void MixerAudio::PlayMusic() {
    if (!open_ || !music_) return;
    ApplyMusicVolume();
    // For music, -1 loops without end and 1 plays once; for the effect channels above, the last
    // argument counts extra repeats, so there 0 plays once.
    if (Mix_PlayMusic(music_, MusicLoops() ? -1 : 1) != 0)
        Log::Warning("Audio: cannot play the music: {}", Mix_GetError());
}

void MixerAudio::StopMusic() {
    if (open_) Mix_HaltMusic();
}

int MixerAudio::PlayingEffects() const {
    return open_ ? Mix_Playing(-1) : 0;
}

bool MixerAudio::IsMusicPlaying() const {
    return open_ && music_ && Mix_PlayingMusic() != 0;
}

void MixerAudio::ApplyMusicVolume() {
    if (open_) Mix_VolumeMusic(toMixer(MusicVolume()));
}

void MixerAudio::freeMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

}  // namespace engine
