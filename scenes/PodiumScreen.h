#pragma once
// The podium guess screen of "Main" ("/event/podium/prediction/"): the event's
// name and place, the three places, the competitor cards with their shares and
// place buttons, and the send button; over the home, under the overlay.
#include "engine/Node.h"
#include "engine/Template.h"

namespace Vornak::Scenes {

void AddPodiumScreen(engine::Node& screens);
// One competitor card of the list, 984 wide.
engine::Template PodiumCompetitorTemplate();

}  // namespace Vornak::Scenes
