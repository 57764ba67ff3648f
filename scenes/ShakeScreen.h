#pragma once
// The shake screen of "Main" ("/shake/normal"), on a canvas of its own under
// the popups and the status overlay.
#include "engine/Node.h"

namespace Vornak::Scenes {

void AddShakeScreen(engine::Node& screens);

}  // namespace Vornak::Scenes
