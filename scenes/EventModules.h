#pragma once
// The templates of the guess modules an event card places inside itself, in
// the app's look.
#include "engine/Template.h"

namespace Vornak::Scenes {

// The crowd-share section spans the card's inner width.
inline constexpr float kOddSectionWidth = 920, kOddSectionHeight = 140;

// The crowd shares (an Odds1v1): the left, draw and right bars with their
// percentages between the two side borders, and the no-data view, shown until
// the first update.
engine::Template OddSectionTemplate();

}  // namespace Vornak::Scenes
