#pragma once
// The shake card's template, in the app's look. Closed: the name, the status
// or the vote's progress on the left, and on the right the tab in the kind's
// colour with the kind's pictures. Open: the name beside the kind's bar, the
// big picture, the energy, the instructions and the shake button; a vote card
// with its results lists them below. Also the template of one result row.
#include "engine/Template.h"

namespace Vornak::Scenes {

inline constexpr float kShakeCardWidth = 996, kShakeCardClosedHeight = 250;

engine::Template ShakeEntryTemplate();
// One option's share: its picture and name, the share and its bar.
engine::Template VoteShakeResultRowTemplate();

}  // namespace Vornak::Scenes
