#include "engine/Node.h"
#include "engine/Scene.h"
#include "scenes/Scenes.h"
#include "scenes/kit/Kit.h"
#include "shell/startup/InitialLoading.h"

namespace Vornak::Scenes {

void BuildBoot(engine::Scene& scene) {
    // The app's background from the first frame, before "Main" is built.
    Kit::Of(scene).Backdrop(scene);
    scene.Add("InitialLoading").AddComponent<InitialLoading>();
}

}  // namespace Vornak::Scenes
