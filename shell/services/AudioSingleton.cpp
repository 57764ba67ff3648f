/*
 * Turns clip names into loaded sounds and plays them through the audio service. LoadClips fills
 * the pointers that PlayClip chooses from. The sound preference is read on each call, so a change
 * applies to the next effect. The music is loaded separately, and its object is activated by a
 * delayed routine.
 */
#include "shell/services/AudioSingleton.h"

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Wait.h"
#include "engine/devices/Services.h"

namespace Vornak {

bool AudioSingleton::_canPlaySound() {
    return engine::Preferences::Current()->GetInt("Sound", 0) == 1;
}

void AudioSingleton::PlayClip(const std::string& clip) {
    // Comes before the names are compared, so an unknown name is logged only while sound is on.
    if (!_canPlaySound()) return;
    std::shared_ptr<engine::SoundClip> chosen;
    if (clip == "click")
        chosen = clickClip;
    else if (clip == "cheer")
        chosen = cheerClip;
    else if (clip == "gem")
        chosen = gemClip;
    else if (clip == "whistle")
        chosen = whistleClip;
    else if (clip == "beep")
        chosen = beepClip;
    else {
        engine::Log::Error("AudioSingleton::PlayClip --> fell out of switch");
        return;
    }
    engine::Services::Audio().PlayOneShot(chosen);
}

void AudioSingleton::LoadClips(const std::filesystem::path& folder) {
    auto& audio = engine::Services::Audio();
    clickClip = audio.LoadClip(folder / "click.wav");
    cheerClip = audio.LoadClip(folder / "cheer.wav");
    gemClip = audio.LoadClip(folder / "gem.wav");
    whistleClip = audio.LoadClip(folder / "whistle.wav");
    beepClip = audio.LoadClip(folder / "beep.wav");
}

void AudioSingleton::LoadMusic(const std::filesystem::path& file) {
    auto& audio = engine::Services::Audio();
    audio.SetMusicLoop(true);
    audio.LoadMusic(file);  // an unreadable file is logged there, and the app stays silent
}

void AudioSingleton::OnStarted() {
    StartRoutine("ActivateMusic", ActivateMusic());
}

engine::Routine AudioSingleton::ActivateMusic() {
    co_await engine::Wait::Seconds(1);
    // Tested after the wait, as the object may have gone during that second.
    if (_bgmSource) _bgmSource->SetActive(true);
}

}  // namespace Vornak
