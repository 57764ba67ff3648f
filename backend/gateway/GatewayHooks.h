#pragma once
// What the gateways need from the app above them: the held session token and
// dashboard, the loading overlay and the session-expiry handling. The scene
// that holds their owners fills them; unset ones do nothing (no token, no
// dashboard, no overlay). Main thread only.
#include <functional>
#include <string>

#include "backend/json/Record.h"

namespace Vornak::Gateway {

struct GatewayHooks {
    // GameManager's dashboard.Player.TokenSession; "" before a session.
    std::function<std::string()> SessionToken;
    // AppStatusManager.ShowStatus / HideStatus(Loading).
    std::function<void()> ShowLoading;
    std::function<void()> HideLoading;
    // GameManager.InvokeTokenExpiration.
    std::function<void()> InvokeTokenExpiration;
    // The held dashboard's _id and Version.
    std::function<Json::Text()> DashboardId;
    std::function<int()> DashboardVersion;

    static GatewayHooks& Current();
    static void Reset() { Current() = {}; }

    std::string Token() const { return SessionToken ? SessionToken() : std::string(); }
    Json::Text HeldDashboardId() const { return DashboardId ? DashboardId() : Json::Text(); }
    int HeldDashboardVersion() const { return DashboardVersion ? DashboardVersion() : 0; }
};

}  // namespace Vornak::Gateway
