#pragma once
// The option pickers' view on an event card: two columns, each an option's
// name over a vertical picker whose values the module adds at run time.
#include "engine/Template.h"

namespace Vornak::Scenes {

inline constexpr float kOptionsModuleWidth = 996, kOptionsModuleHeight = 320;
// Three values show at a time, the middle one centred.
inline constexpr float kOptionValueHeight = 90, kOptionPickerHeight = 3 * kOptionValueHeight;

// The root (an OptionsModule with its canvas group) is top-anchored, so the
// card's vertical stack places it.
engine::Template OptionsModuleTemplate();

}  // namespace Vornak::Scenes
