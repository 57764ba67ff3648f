#include "engine/Node.h"
#include "engine/Scene.h"
#include "scenes/Scenes.h"
#include "shell/startup/InitialLoading.h"

namespace Vornak::Scenes {

void BuildBoot(engine::Scene& scene) {
    scene.Add("InitialLoading").AddComponent<InitialLoading>();
}

}  // namespace Vornak::Scenes
