#pragma once
// The podium bodies in the app's look: the event card's and the result card's.
#include "engine/Template.h"

namespace Vornak::Scenes {

// The views sit left of the card's tab, which stays visible on both cards.
inline constexpr float kPodiumBodyWidth = 996, kPodiumFaceWidth = 716;
inline constexpr float kPodiumBodyHeight = 430, kPodiumResultHeight = 580;

// A PodiumModuleController, 996 wide and top-anchored. Closed: three
// competitor pictures with the sport, name, location and start time; open:
// the top bar, the player's podium and the submit button.
engine::Template PodiumModuleTemplate();
// A CompetitorNotificationController: closed, the real top three with the
// event's name, sport and location; open, the real podium, the player's guess
// and the points it gained.
engine::Template PodiumResultTemplate();

}  // namespace Vornak::Scenes
