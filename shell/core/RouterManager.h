#pragma once
// The one router: a table from path to screen, a back stack of (path,
// parameters), and the hand-over between screens: the current screen leaves,
// and only when it calls back does the next one enter. Enabling the router
// enters "/loading". The router names no screen: the scene registers each
// route's screen. Main thread only.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backend/support/Singleton.h"
#include "engine/Ref.h"
#include "shell/core/IRouteable.h"

namespace Vornak {

// The screen of the empty path.
class Default : public engine::Component, public IRouteable {
public:
    std::string Name;

    bool IsEntryValid() override { return true; }
    void OnLeaving() override {}
    void Leave(std::function<void()> onLeave) override;
    void OnEntering() override {}
    void Enter(RouteArgs obj) override;
    void OnEnter() override {}
};

class RouterManager : public Singleton<RouterManager> {
public:
    struct Route {
        std::string routeKey;
        RouteArgs parameters;
    };

    std::string PreviousRouteKey;
    // Nothing until the first navigation.
    std::optional<std::string> CurrentRouteKey;
    std::map<std::string, engine::Ref<IRouteable>> AvailableRoutes;
    std::vector<Route> Selections;  // back stack; the top is the current entry
    engine::Ref<IRouteable> Current;

    // Set up by the scene that holds the screens, before the router is enabled.
    void Register(const std::string& path, engine::Ref<IRouteable> screen);

    void GoTo(const std::string& routeKey, RouteArgs parameters = nullptr);
    // GoTo on the scene's router; a log line when the scene has none.
    static void GoToRoute(const std::string& routeKey, RouteArgs parameters = nullptr);
    void GoBack();
    bool IsCurrentRoute(const std::string& routeKey) const;
    const std::string& CurrentRoute() const;  // CurrentRouteKey, or "" before any

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    void EnterView(const std::string& routeKey, RouteArgs parameters);
    void SetNewView(const std::string& routeKey, RouteArgs parameters);
    void SendRouteAnalytic();

    // Each GoTo takes a new number; a leave callback of a superseded one is dropped,
    // so two screens never end up entered at once.
    unsigned long long navigation_ = 0;
};

}  // namespace Vornak
