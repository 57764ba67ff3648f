#pragma once
// "/auth/NoInternet": shown while the device cannot reach the network on a
// start with no stored session. It checks at once and then every second; when
// the network is back it restarts the flow manager's start-up (LoadData) and
// fades away, and the authentication loading panel shows "LOADING".
// Entry is valid only while the device is unreachable. Main thread only.
#include "accounts/AuthenticationWindow.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Group.h"

namespace Vornak::Authentication::Controllers {

class NoInternetController : public AuthenticationWindowController {
public:
    static constexpr double kCheckSeconds = 1;

    NoInternetController() : AuthenticationWindowController(AuthenticationWindowType::NoInternet) {}

    bool IsEntryValid() override;
    void Init(AuthenticationWindowType window) override;
    // The reachability routine (runs on this controller; stops when it leaves).
    void StartChecking();
    bool Checking() const { return checking_; }

protected:
    void OnDisabled() override { checking_ = false; }

private:
    engine::Routine CheckReachability();
    bool checking_ = false;
};

}  // namespace Vornak::Authentication::Controllers

namespace Vornak {

class NoInternetRenderer : public IAuthenticatorRenderer {
public:
    engine::Ref<Authentication::Controllers::NoInternetController> _noInternetController;
    // The window's group; this node's when the scene sets none.
    engine::Ref<engine::ui::Group> _noInternet;
    float _easeInSpeed = 0.5f;
    float _easeOutSpeed = 0.25f;

    // Fades the window in; when the fade ends it takes input and the checks start.
    void Init(AuthenticationWindowController& window) override;
    // No animation: the window may be left at once.
    void Exit(AuthenticationWindowController& window) override;
    // Fades the window out; then it stops taking input and the loading panel
    // shows "LOADING".
    void HideNoInternetWindow();

private:
    engine::ui::Group* Window();
};

}  // namespace Vornak
