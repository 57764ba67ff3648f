#pragma once
// The exact-score module of an event card, in the app's look.
#include "engine/Template.h"

namespace Vornak::Scenes {

inline constexpr float kScoreModuleWidth = 996;
// The pickers' numbers: page n shows n.
inline constexpr int kScorePickerPages = 11;
inline constexpr float kScorePickerWidth = 180, kScorePickerHeight = 185, kScorePageHeight = 96;
// The pictures' centres from the module's centre line, and the pickers under them.
inline constexpr float kScoreSideX = 220, kScorePickersTop = 235;
// The share of the module's width left of the card's tab (716 of 996).
inline constexpr float kScoreAreaShare = 716.f / kScoreModuleWidth;
// The instruction's term.
inline constexpr const char* kScoreInstructionKey = "(IntegerWinner)SetTheScore";

// An IntegerWinner on a 996-wide root anchored by its top edge (it grows
// downwards when it opens): the tournament tab and lines, both contenders'
// pictures with their ribbons and captions, the "vs" section, the earlier
// guess's badge, a number picker under each contender, the instruction tab
// and the result face.
engine::Template IntegerWinnerModuleTemplate();

}  // namespace Vornak::Scenes
