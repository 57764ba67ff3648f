/*
 * Waits for the network to return and starts authentication over when it does. The controller sets
 * up the renderer, whose fade-in ends by calling back into StartChecking; the polling routine then
 * runs LoadData and afterwards asks the renderer to fade out. The tween callbacks hold engine::Ref
 * handles and test them, because a window can be gone before its fade ends.
 */
#include "accounts/NoInternetController.h"

#include "accounts/AuthenticationFlowManager.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Wait.h"
#include "engine/net/Reachability.h"
#include "engine/ui/Tweens.h"

namespace Vornak::Authentication::Controllers {

bool NoInternetController::IsEntryValid() {
    // The device's own answer: on a cold start nothing has polled the network yet.
    return !engine::Reachability::IsReachable();
}

void NoInternetController::Init(AuthenticationWindowType window) {
    AuthenticationWindowController::Init(window);
    if (window == WindowType()) SetupRenderer();
}

void NoInternetController::StartChecking() {
    StopRoutine("CheckReachability");
    // Set before the routine starts: if the device is already reachable, the routine can finish
    // without waiting and clear the flag, and setting it afterwards would leave it true.
    checking_ = true;
    StartRoutine("CheckReachability", CheckReachability());
}

engine::Routine NoInternetController::CheckReachability() {
    while (!engine::Reachability::IsReachable()) co_await engine::Wait::Seconds(kCheckSeconds);
    checking_ = false;
    if (AuthenticationFlowManager* manager = Manager())
        manager->LoadData();
    else
        engine::Log::Error("The network is back, and there is no flow manager to start over.");
    if (auto* renderer = dynamic_cast<NoInternetRenderer*>(WindowRenderer.Get()))
        renderer->HideNoInternetWindow();
}

}  // namespace Vornak::Authentication::Controllers

namespace Vornak {

namespace ui = engine::ui;

// Caches this node's group on the first call that finds one. The result is null when neither the
// scene nor the node has a group, so callers test it.
ui::Group* NoInternetRenderer::Window() {
    if (!_noInternet)
        if (auto* group = GetComponent<ui::Group>()) _noInternet = engine::Ref(group);
    return _noInternet.Get();
}

void NoInternetRenderer::Init(AuthenticationWindowController& window) {
    if (auto* controller =
            dynamic_cast<Authentication::Controllers::NoInternetController*>(&window))
        _noInternetController = engine::Ref(controller);
    auto start = [self = engine::Ref(this)] {
        if (!self) return;
        if (ui::Group* group = self->Window()) group->SetTakesInput(true);
        if (auto* controller = self->_noInternetController.Get()) controller->StartChecking();
    };
    ui::Group* group = Window();
    // Without a group there is no fade to wait for, so the checks start at once.
    if (!group) {
        start();
        return;
    }
    ui::Tweens::Fade(*group, 1, _easeInSpeed).Replacing().OnComplete(std::move(start));
}

void NoInternetRenderer::Exit(AuthenticationWindowController& window) {
    window.CanExitWindow = true;
}

void NoInternetRenderer::HideNoInternetWindow() {
    auto done = [self = engine::Ref(this)] {
        if (!self) return;
        if (ui::Group* group = self->Window()) group->SetTakesInput(false);
        AuthenticationFlowManager* manager = nullptr;
        if (auto* controller = self->_noInternetController.Get()) manager = controller->Manager();
        // The singleton stands in when the controller is gone or has no manager, so the loading
        // panel can still come up.
        if (!manager) manager = AuthenticationFlowManager::Instance();
        if (manager && manager->LoadingHandler)
            manager->LoadingHandler->SetLoading(true, "LOADING");
    };
    ui::Group* group = Window();
    if (!group) {
        done();
        return;
    }
    ui::Tweens::Fade(*group, 0, _easeOutSpeed).Replacing().OnComplete(std::move(done));
}

}  // namespace Vornak
