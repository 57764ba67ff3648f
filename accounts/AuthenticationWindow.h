#pragma once
// The framework the authentication windows are built on. Each window is a
// route screen: a controller (its logic, derived from
// AuthenticationWindowController) paired with a renderer (its view, an
// IAuthenticatorRenderer on the same node).
//
//  - The router enters a window with Enter(parameters), which by default calls
//    Init(WindowType): the flow manager's CurrentWindowController becomes this
//    controller and the renderer starts (SetupRenderer). Leave(onLeave) calls
//    Exit() (the renderer's exit) and then onLeave at once.
//  - Windows change through the flow manager (AuthenticationFlowManager::
//    ChangeCurrentWindow / ChangeWindowOnClick), never by calling the router
//    directly after sign-in: the change waits for the start-up's version and
//    dictionary steps and brings the authentication content back into view.
//  - View conventions: a window group fades in over its ease-in time and takes
//    input when the fade ends; it fades out over its ease-out time and stops
//    taking input at the end. A submit button is switched by fading its label
//    to 1 (on) or 0.5 (off) and setting its interactivity when that fade ends
//    (SetSubmitButtonStatus below does this).
//
// Main thread only.
#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "shell/core/IRouteable.h"

namespace Vornak {

class AuthenticationFlowManager;
class AuthenticationWindowController;

enum class AuthenticationWindowType {
    Default = 0,
    Language = 1,
    Main = 2,
    Login = 3,
    Register = 4,
    ForgotPassword = 5,
    NumberConfirmation = 6,
    ChangePassword = 7,
    NoInternet = 8,
};

// Carries the window to start; the flow manager owns one and nothing raises it.
using AuthenticationEvent = engine::Event<AuthenticationWindowType>;

// A window's view: a component on the controller's node.
class IAuthenticatorRenderer : public engine::Component {
public:
    virtual void Init(AuthenticationWindowController& window) = 0;
    virtual void Exit(AuthenticationWindowController& window) = 0;
};

class AuthenticationWindowController : public engine::Component, public IRouteable {
public:
    // Taken from this node when enabled, unless the scene set one.
    engine::Ref<IAuthenticatorRenderer> WindowRenderer;
    // The flow manager; its single instance when the scene sets none.
    engine::Ref<AuthenticationFlowManager> AuthenticationManager;
    // The view has finished its exit animation.
    bool CanExitWindow = false;

    AuthenticationWindowType WindowType() const { return windowType_; }

    // When window is this controller's type it becomes the flow manager's
    // CurrentWindowController; CanExitWindow is cleared in every case.
    // Overrides call this first and start their view when the type matches.
    virtual void Init(AuthenticationWindowType window);
    virtual void SetupRenderer();
    virtual void Exit();

    // ---- IRouteable: the behaviour every window shares ----
    bool IsEntryValid() override { return true; }
    void OnLeaving() override {}
    // Exit(), then onLeave at once (the view's fade runs on).
    void Leave(std::function<void()> onLeave) override;
    void OnEntering() override {}
    // Ignores the record and starts the window: Init(WindowType()).
    void Enter(RouteArgs obj) override;
    void OnEnter() override {}

    // The flow manager this window reports to (the scene's one), or null.
    AuthenticationFlowManager* Manager();

    // Fades the button's label to 1 (status) or 0.5 over `seconds`; the button's
    // interactivity becomes status when the fade ends. Null-safe.
    static void SetSubmitButtonStatus(engine::ui::Button* button, engine::ui::Graphic* label,
                                      bool status, double seconds);
    // The rule of the main login's entry: a language has been stored.
    static bool HasStoredLanguage();

protected:
    // Concrete controllers set their type here.
    explicit AuthenticationWindowController(AuthenticationWindowType type) : windowType_(type) {}
    // Takes the renderer and subscribes Init to the flow manager's event once;
    // overrides call it first.
    void OnEnabled() override;

private:
    AuthenticationWindowType windowType_;
    bool subscribed_ = false;
};

}  // namespace Vornak
