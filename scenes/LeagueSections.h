#pragma once
// The league sections in the app's look: the one of an event card under way
// (a dropdown of leagues over the participants' guesses) and the one of a
// result card (the league's name, a tap to open, the participants with their
// points), each with its row.
#include "engine/Template.h"

namespace Vornak::Scenes {

inline constexpr float kLeagueSectionWidth = 996;

// A LeagueTop10Section, 996 wide and top-anchored, with its dropdown, arrow,
// loading mark and the list its rows go into.
engine::Template LeagueTop10SectionTemplate();
// A Top10ParticipantEntry: place, name, the guess, the option values, the
// podium guess and "haven't guessed".
engine::Template Top10ParticipantEntryTemplate();

// A LeagueResultSection, 996 wide and top-anchored: the league's name on its
// background, the tap to open and the participants' list.
engine::Template LeagueResultSectionTemplate();
// A ParticipantEntry: place, name, the guess or podium, the points and the
// option names and values.
engine::Template ParticipantEntryTemplate();

}  // namespace Vornak::Scenes
