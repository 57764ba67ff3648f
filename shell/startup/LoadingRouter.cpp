#include "shell/startup/LoadingRouter.h"

#include "engine/Log.h"
#include "shell/startup/ConnectionHandler.h"
#include "shell/startup/DashboardLoader.h"
#include "shell/startup/Fade.h"
#include "shell/startup/RouterManager.h"
#include "shell/startup/Routes.h"
#include "shell/startup/TranslationController.h"
#include "shell/startup/VersionController.h"

namespace Vornak {

void LoadingRouter::SetLoadingMessage(const std::string& message) {
    RouterManager* router = RouterManager::Instance();
    if (!router || !router->IsCurrentRoute(Routes::Loading)) return;
    if (Vornak::LoadingHandler* handler = LoadingHandler.Get())
        handler->SetLoading(true, message);
    else
        engine::Log::Warning("The loading screen has no loading panel for: " + message);
}

void LoadingRouter::Enter(RouteArgs) {
    // A new entry starts over: the flow of an earlier entry must not run on.
    StopRoutine("WorkFlow");
    workFlow_ = std::make_unique<System::WorkFlowManager>(*this);
    workFlow_->SetOperations({
        std::make_shared<System::Connectivity::ConnectionHandler>(),
        std::make_shared<System::Version::VersionController>(),
        std::make_shared<System::Translations::TranslationController>(),
        std::make_shared<DashboardLoader>(*this),
    });
    StopRoutine("Fade");
    StartRoutine("Fade", FadeTo(&Loading, 1, kFadeIn, [this] { workFlow_->Start(); }));
}

void LoadingRouter::Leave(std::function<void()> onLeave) {
    StopRoutine("Fade");
    StartRoutine("Fade", FadeTo(&Loading, 0, kFadeOut));
    onLeave();
}

}  // namespace Vornak
