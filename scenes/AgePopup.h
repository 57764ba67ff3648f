#pragma once
// The age popup of "Main": two options and a submit button over the screens,
// under the status overlay and the general popup, so the loading ring and
// an error show over it.
#include "engine/Scene.h"

namespace Vornak::Scenes {

void AddAgePopup(engine::Scene& scene);

}  // namespace Vornak::Scenes
