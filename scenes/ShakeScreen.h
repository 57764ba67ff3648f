#pragma once
// The shake screen of "Main" ("/shake/normal"), on a canvas of its own under
// the popups and the status overlay.
#include "engine/Node.h"
#include "scenes/kit/Kit.h"

namespace Vornak::Scenes {

void AddShakeScreen(engine::Node& screens);
// The round back control at the top left of a full screen, a touch target of
// 112 × 112; its button is the caller's to bind.
engine::Node& BackControl(const Kit& kit, engine::Node& screen);

}  // namespace Vornak::Scenes
