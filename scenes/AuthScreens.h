#pragma once
// The screens that finish a new device's first start in "Main":
// "/auth/language" (choose the app's language) and "/auth/setupName" (name the
// new guest and choose a favourite team, or enter as an unnamed guest).
#include "engine/Node.h"

namespace Vornak::Scenes {

void AddAuthScreens(engine::Node& screens);

}  // namespace Vornak::Scenes
