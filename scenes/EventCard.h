#pragma once
// The event card's template, in the app's look: the closed face with the tab
// on the right, and, open, the main module, the other modules and the main
// button below it. An empty module template means that module is not made
// (the card logs it once).
#include "engine/Template.h"

namespace Vornak::Scenes {

inline constexpr float kEventCardWidth = 996;

struct EventCardModules {
    engine::Template simpleWinner, integerWinner, options, odds, podium, leagueTop10;
};

engine::Template NewEventEntryTemplate(EventCardModules modules);

}  // namespace Vornak::Scenes
