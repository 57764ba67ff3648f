/*
 * Moves the app from screen to screen by path. GoTo checks the path, takes a new navigation number
 * and asks the current screen to leave; the callback handed to that screen leads to EnterView,
 * which puts the route on the back stack through SetNewView and then runs the entry steps. GoBack
 * is a GoTo to the entry below the top. A screen that refuses entry is already current by then, so
 * it is asked to leave like one that was entered.
 */
#include "shell/core/RouterManager.h"

#include <memory>

#include "engine/Log.h"
#include "engine/Node.h"
#include "shell/core/ArgumentException.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/Routes.h"
#include "shell/core/UnknownRouteException.h"
#include "shell/services/AnalyticsManager.h"

namespace Vornak {

void Default::Leave(std::function<void()> onLeave) {
    engine::Log::Info("Leaving: " + Name);
    onLeave();
}

void Default::Enter(RouteArgs) {
    engine::Log::Info("Entering: " + Name);
}

void RouterManager::OnCreated() {
    // The empty path is the router's own; the scene registers every other screen.
    if (!AvailableRoutes.contains(""))
        Register("", engine::Ref<IRouteable>(&GetNode().AddComponent<Default>()));
}

void RouterManager::Register(const std::string& path, engine::Ref<IRouteable> screen) {
    if (!screen) {
        engine::Log::Error("Route " + path + " registered without a screen");
        return;
    }
    if (!AvailableRoutes.emplace(path, std::move(screen)).second)
        engine::Log::Error("Route " + path + " registered twice; the first screen stays");
}

void RouterManager::OnEnabled() {
    GoTo(Routes::Loading);
}

void RouterManager::GoToRoute(const std::string& routeKey, RouteArgs parameters) {
    if (RouterManager* router = Instance())
        router->GoTo(routeKey, std::move(parameters));
    else
        engine::Log::Error("No router to enter " + routeKey);
}

void RouterManager::GoTo(const std::string& routeKey, RouteArgs parameters) {
    try {
        if (!AvailableRoutes.contains(routeKey))
            throw UnknownRouteException("Unknown route " + routeKey);
    } catch (const UnknownRouteException& e) {
        engine::Log::Error(std::string("UnknownRouteException: ") + e.what());
        return;
    }
    // Taken only after the path check, so a call with an unknown path does not cancel a hand-over
    // that is still under way.
    unsigned long long navigation = ++navigation_;
    IRouteable* current = Current.Get();
    if (!current) {
        EnterView(routeKey, std::move(parameters));
        return;
    }
    current->OnLeaving();
    engine::Ref<RouterManager> self(this);
    // Copies of the callback share this flag, so a screen that calls back twice enters the next
    // one once.
    auto called = std::make_shared<bool>(false);
    current->Leave([self, navigation, called, routeKey, parameters] {
        if (*called) return;
        *called = true;
        RouterManager* router = self.Get();
        if (!router) return;
        if (router->navigation_ != navigation) {
            engine::Log::Info("Dropped the hand-over to " + routeKey +
                              ": a later navigation superseded it");
            return;
        }
        router->EnterView(routeKey, parameters);
    });
}

void RouterManager::EnterView(const std::string& routeKey, RouteArgs parameters) {
    // The route goes on the stack before it is checked, because GoBack drops the top entry and
    // returns to the one below.
    SetNewView(routeKey, parameters);
    IRouteable* screen = Current.Get();
    if (!screen) {
        engine::Log::Error("Route " + routeKey + " has no screen");
        return;
    }
    if (!screen->IsEntryValid()) {
        GoBack();
        return;
    }
    try {
        screen->OnEntering();
        screen->Enter(parameters);
        screen->OnEnter();
    } catch (const ArgumentException& e) {
        // A link or caller handed the wrong record: refuse the entry instead of failing.
        engine::Log::Error("Route " + routeKey + " refused its parameters: " + e.what());
        GoBack();
    }
}

void RouterManager::SetNewView(const std::string& routeKey, RouteArgs parameters) {
    Current = AvailableRoutes.at(routeKey);
    PreviousRouteKey = CurrentRouteKey.value_or("");
    CurrentRouteKey = routeKey;
    // The record stays with its path, so going back enters the screen with the same object.
    Selections.push_back({routeKey, std::move(parameters)});
    SendRouteAnalytic();
}

void RouterManager::GoBack() {
    if (Selections.size() <= 1) return;
    Selections.pop_back();
    // GoTo pushes its target again, so that entry is taken off too: from /loading, /home,
    // /shake/normal the stack shrinks to /loading and ends as /loading, /home.
    Route previous = std::move(Selections.back());
    Selections.pop_back();
    GoTo(previous.routeKey, std::move(previous.parameters));
}

bool RouterManager::IsCurrentRoute(const std::string& routeKey) const {
    // False before the first navigation, even for the empty path.
    return CurrentRouteKey && *CurrentRouteKey == routeKey;
}

const std::string& RouterManager::CurrentRoute() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    return CurrentRouteKey ? *CurrentRouteKey : none;
}

void RouterManager::SendRouteAnalytic() {
    std::string userType;
    if (auto dashboard = DashboardManager::CurrentDashboard(); dashboard && dashboard->Player)
        userType = dashboard->Player->IsRegistered ? "Registered" : "Guest";
    AnalyticsManager::SendAnalytic("Navigation",
                                   {{"CurrentRoute", CurrentRoute()}, {"UserType", userType}});
}

}  // namespace Vornak
