#pragma once
// The game manager of "Main" and the views it drives: the two shake balloons,
// the lightning shake's label and gift picture, and the shake popups' layer.
#include "engine/Scene.h"

namespace Vornak {
class GameManager;
}

namespace Vornak::Scenes {

GameManager& AddGameManager(engine::Scene& scene);

}  // namespace Vornak::Scenes
