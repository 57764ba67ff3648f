#pragma once
// The start-up's screens in "Main": "/loading" with its loading panel, and
// "/offline".
#include "engine/Node.h"
#include "engine/Scene.h"

namespace Vornak::Scenes {

void AddStartupScreens(engine::Node& screens);
// The error log, which uploads what it kept as soon as it is made.
void AddStartupServices(engine::Scene& scene);

}  // namespace Vornak::Scenes
