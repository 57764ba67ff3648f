#pragma once
// The consents screen of "Main" ("/Consent"): the consents the player gave,
// each with a switch that withdraws it, and the back button.
#include "engine/Node.h"
#include "engine/Template.h"
#include "scenes/kit/Kit.h"

namespace Vornak::Scenes {

void AddConsentsScreen(engine::Node& screens);
// One consent row, 984 wide.
engine::Template ConsentRowTemplate(const Kit& kit);

}  // namespace Vornak::Scenes
