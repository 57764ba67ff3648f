#pragma once
// The start-up's screens in "Main": "/loading" with its loading panel, and
// "/offline".
#include "engine/Node.h"

namespace Vornak::Scenes {

void AddStartupScreens(engine::Node& screens);

}  // namespace Vornak::Scenes
