#pragma once
// The home's game-day block: a border around the home that pulses in the
// favourite competitor's colour on a game day, and its controller.
#include "engine/Node.h"

namespace Vornak::Scenes {

inline constexpr float kGameDayBorderWidth = 24;

// Over everything else of `screen`, so it is added last; it never takes a touch.
void AddGameDayBlock(engine::Node& screen);

}  // namespace Vornak::Scenes
