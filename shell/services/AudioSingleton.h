#pragma once
// The app's sound effects, played by name while the "Sound" setting is 1, and
// the background music source, whose object turns active one second after
// start (the settings screens play, fade and stop the music itself). Effects
// sound on the audio service, one shot each, overlapping. Main thread.
#include <filesystem>
#include <memory>
#include <string>

#include "backend/support/Singleton.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/audio/Audio.h"

namespace Vornak {

class AudioSingleton : public Singleton<AudioSingleton> {
public:
    // Scene references: the music source's object (starts inactive) and the clips.
    engine::Ref<engine::Node> _bgmSource;
    std::shared_ptr<engine::SoundClip> clickClip, cheerClip, gemClip, whistleClip, beepClip;

    // "click", "cheer", "gem", "whistle" or "beep", exactly; nothing while sound is off.
    void PlayClip(const std::string& clip);
    void PlayClick() { PlayClip("click"); }
    // True when the preference "Sound" is 1; an absent key is off.
    static bool _canPlaySound();

    // For scene builders: the five clips from `folder`/<name>.wav, and the
    // music source's clip, looping, on the audio service (not yet playing).
    void LoadClips(const std::filesystem::path& folder);
    void LoadMusic(const std::filesystem::path& file);

protected:
    void OnStarted() override;

private:
    engine::Routine ActivateMusic();
};

}  // namespace Vornak
