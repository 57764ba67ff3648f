#pragma once
// The winner pick's view in the app's look.
#include "engine/Template.h"

namespace Vornak::Scenes {

// The module spans the card; its views sit in the part left of the card's
// tab, which stays visible while the card is closed.
inline constexpr float kWinnerModuleWidth = 996, kWinnerFaceWidth = 716;

// A SimpleWinner, 996 wide and top-anchored: the tournament and time lines,
// both contender pictures with their ribbons and captions, the "vs" marks,
// the left, draw and right choices, the instruction tab and the result face
// (the winner's slot on the right) with the option lines.
engine::Template SimpleWinnerModuleTemplate();

}  // namespace Vornak::Scenes
