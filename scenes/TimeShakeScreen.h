#pragma once
// The time shake screen of "Main" ("/shake/time"), on a canvas of its own
// under the popups and the status overlay.
#include "engine/Node.h"

namespace Vornak::Scenes {

void AddTimeShakeScreen(engine::Node& screens);

}  // namespace Vornak::Scenes
