#include "scenes/StartupScreens.h"

#include "accounts/LoadingHandler.h"
#include "shell/services/ErrorLogger.h"
#include "shell/startup/LoadingRouter.h"
#include "shell/startup/OfflineRoute.h"

namespace Vornak::Scenes {

void AddStartupScreens(engine::Node& screens) {
    auto& loading = screens.AddChild("LoadingRouter");
    auto& router = loading.AddComponent<LoadingRouter>();
    router.LoadingHandler = &loading.AddChild("LoadingHandler").AddComponent<LoadingHandler>();
    screens.AddChild("OfflineRoute").AddComponent<OfflineRoute>();
}

void AddStartupServices(engine::Scene& scene) { scene.Add("ErrorLogger").AddComponent<ErrorLogger>(); }

}  // namespace Vornak::Scenes
