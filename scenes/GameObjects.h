#pragma once
// The game manager of "Main" and the views it drives: the two shake balloons,
// the lightning shake's label and gift picture, the shake popups' layer, the
// update-home prompt, the new-events bar and the log viewer's object.
//
// Nodes, for scripts and tests, under "ShakeBalloons/Area": "UpdateHomeButton"
// (its tap: ".../Card"), "NewEventsLoading", "LogViewer".
#include "engine/Scene.h"

namespace Vornak {
class GameManager;
}

namespace Vornak::Scenes {

GameManager& AddGameManager(engine::Scene& scene);

}  // namespace Vornak::Scenes
