#pragma once
// What the home screen reaches above the feed: the league strip, the
// notification centre, the ticket statement rows, the header's currencies and
// the guide, and the views of the first two for the home's scene builder.
//
// Nodes: "HomeLeagueStrip" (its count: ".../Count") under the given parent;
// "NotificationPopup" at the scene's top level.
#include "engine/Node.h"
#include "engine/Scene.h"
#include "feed/HomeNeighbours.h"

namespace Vornak::Scenes {

inline constexpr float kHomeLeagueStripHeight = 144;

// Points each of the home's calls at its owner in the loaded scene; an owner
// missing when a call is made is logged and the call does nothing.
void FillHomeNeighbours(HomeNeighbours& neighbours);

// The league strip (HomeLeagueController): a band across the top of `parent`.
engine::Node& AddHomeLeagueStrip(engine::Node& parent);
// The notification centre (NotificationPopup), which has no view yet.
void AddNotificationCentre(engine::Scene& scene);

}  // namespace Vornak::Scenes
