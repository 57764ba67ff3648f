/*
 * Keeps volumes within 0 to 1; with effects at 0.5, a scale of 1.5 clamps to 1 and gives 0.5.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

namespace engine {

void Audio::SetEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void Audio::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyMusicVolume();
}

float Audio::OneShotVolume(float volumeScale) const {
    return effectsVolume_ * std::clamp(volumeScale, 0.0f, 1.0f);
}

}  // namespace engine
