#pragma once
// What the gateways need from parts of the app built elsewhere: the held
// session token, the loading overlay and the session-expiry handling. Each is
// filled by its owner at start-up; unset ones do nothing (no token, no
// overlay). Main thread only.
#include <functional>
#include <string>

namespace Vornak::Gateway {

struct GatewayHooks {
    // GameManager's dashboard.Player.TokenSession; "" before a session.
    std::function<std::string()> SessionToken;
    // AppStatusManager.ShowStatus / HideStatus(Loading).
    std::function<void()> ShowLoading;
    std::function<void()> HideLoading;
    // GameManager.InvokeTokenExpiration.
    std::function<void()> InvokeTokenExpiration;

    static GatewayHooks& Current();
    static void Reset() { Current() = {}; }

    std::string Token() const { return SessionToken ? SessionToken() : std::string(); }
};

}  // namespace Vornak::Gateway
