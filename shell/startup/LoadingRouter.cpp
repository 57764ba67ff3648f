#include "shell/startup/LoadingRouter.h"

#include "accounts/AuthenticationFlowManager.h"
#include "engine/Log.h"
#include "engine/ui/Tweens.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/startup/ConnectionHandler.h"
#include "shell/startup/DashboardLoader.h"
#include "shell/startup/TranslationController.h"
#include "shell/startup/VersionController.h"

namespace Vornak {

void LoadingRouter::RequiredReferences(engine::ReferenceCheck& c) const {
    c.Require("Loading", Loading);
    c.Require("LoadingHandler", LoadingHandler);
}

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
    if (AuthenticationFlowManager::OwnStartup()) {
        // The flow manager starts itself with the scene; a later entry (back
        // from "/offline") starts it over with the same stored session.
        if (enteredOnce_)
            if (AuthenticationFlowManager* manager = AuthenticationFlowManager::Instance())
                manager->LoadData();
        enteredOnce_ = true;
        Loading->SetTakesInput(true);
        engine::ui::Tweens::Fade(*Loading, 1, kFadeIn).Replacing();
        return;
    }
    workFlow_ = std::make_unique<System::WorkFlowManager>(*this);
    workFlow_->SetOperations({
        std::make_shared<System::Connectivity::ConnectionHandler>(),
        std::make_shared<System::Version::VersionController>(),
        std::make_shared<System::Translations::TranslationController>(),
        std::make_shared<DashboardLoader>(*this),
    });
    Loading->SetTakesInput(true);
    engine::ui::Tweens::Fade(*Loading, 1, kFadeIn)
        .Replacing()
        .OnComplete([self = engine::Ref<LoadingRouter>(this)] {
            if (LoadingRouter* router = self.Get()) router->workFlow_->Start();
        });
}

void LoadingRouter::Leave(std::function<void()> onLeave) {
    // The next screen takes the taps while this one fades.
    Loading->SetTakesInput(false);
    engine::ui::Tweens::Fade(*Loading, 0, kFadeOut).Replacing();
    onLeave();
}

}  // namespace Vornak
