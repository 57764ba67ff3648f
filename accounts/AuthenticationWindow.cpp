/*
 * Connects a window's controller to the flow manager and to its view. Enabling takes the renderer
 * and subscribes to the manager's event; that event and a direct entry by the router both end in
 * the virtual Init, where a controller whose type matches registers itself as current. The base
 * Init does not start the view: an override does, through SetupRenderer, which hands this
 * controller to the renderer.
 */
#include "accounts/AuthenticationWindow.h"

#include "accounts/AuthenticationFlowManager.h"
#include "engine/Node.h"
#include "engine/Preferences.h"
#include "engine/ui/Tweens.h"

namespace Vornak {

void AuthenticationWindowController::OnEnabled() {
    if (!WindowRenderer)
        if (auto* renderer = GetNode().GetComponent<IAuthenticatorRenderer>())
            WindowRenderer = engine::Ref(renderer);
    // Enabling can happen more than once, and a second listener would run Init twice per event.
    // The flag is set only once a manager is found, so without one the next enable tries again.
    if (subscribed_) return;
    if (AuthenticationFlowManager* manager = Manager()) {
        subscribed_ = true;
        engine::Ref<AuthenticationWindowController> self(this);
        Listen(manager->AuthenticationEvent, [self](AuthenticationWindowType window) {
            if (self) self->Init(window);
        });
    }
}

// Keeps the manager once found; until then it returns null and looks again on the next call, so
// callers must check.
AuthenticationFlowManager* AuthenticationWindowController::Manager() {
    if (!AuthenticationManager)
        if (AuthenticationFlowManager* manager = AuthenticationFlowManager::Instance())
            AuthenticationManager = engine::Ref(manager);
    return AuthenticationManager.Get();
}

void AuthenticationWindowController::Init(AuthenticationWindowType window) {
    if (window == windowType_)
        if (AuthenticationFlowManager* manager = Manager())
            manager->CurrentWindowController = engine::Ref(this);
    CanExitWindow = false;
}

void AuthenticationWindowController::SetupRenderer() {
    if (IAuthenticatorRenderer* renderer = WindowRenderer.Get()) renderer->Init(*this);
}

void AuthenticationWindowController::Exit() {
    if (IAuthenticatorRenderer* renderer = WindowRenderer.Get()) renderer->Exit(*this);
}

void AuthenticationWindowController::Enter(RouteArgs) {
    // Entered straight by the router after sign-in, or while the windows fade away:
    // the window must not open off-screen.
    if (AuthenticationFlowManager* manager = Manager()) manager->BringContentBack();
    Init(windowType_);
}

void AuthenticationWindowController::Leave(std::function<void()> onLeave) {
    Exit();
    if (onLeave) onLeave();
}

void AuthenticationWindowController::SetSubmitButtonStatus(engine::ui::Button* button,
                                                           engine::ui::Graphic* label, bool status,
                                                           double seconds) {
    if (!button) return;
    // Off at once, so no tap lands during the fade.
    if (!status) button->interactable = false;
    if (!label) {
        button->interactable = status;
        return;
    }
    // Switching on leaves the button as it was until the fade ends. It may be gone by then, so it
    // is held by a Ref and tested.
    engine::Ref<engine::ui::Button> target(button);
    engine::ui::Tweens::Fade(*label, status ? 1.f : 0.5f, seconds)
        .Replacing()
        .OnComplete([target, status] {
            if (engine::ui::Button* b = target.Get()) b->interactable = status;
        });
}

bool AuthenticationWindowController::HasStoredLanguage() {
    return engine::Preferences::Current()->HasKey(AuthenticationFlowManager::kLanguageKey);
}

}  // namespace Vornak
