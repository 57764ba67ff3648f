/*
 * Maps route keys to screens and moves between them: GoTo asks the current screen to leave, the
 * callback given to it enters the new one, and SetNewView records the step in Selections, which
 * GoBack unwinds. A screen may call back later than it was asked, so navigation_ numbers the
 * accepted requests and an outdated callback is dropped. A screen can still refuse entry after it
 * has become current, and the router then returns to the selection before it.
 */
#include "shell/startup/RouterManager.h"

#include <memory>

#include "engine/Log.h"
#include "engine/Node.h"
#include "feed/home/DashboardManager.h"
#include "shell/services/AnalyticsManager.h"
#include "shell/startup/ArgumentException.h"
#include "shell/startup/LoadingRouter.h"
#include "shell/startup/OfflineRoute.h"
#include "shell/startup/PlaceholderScreen.h"
#include "shell/startup/Routes.h"
#include "shell/startup/UnknownRouteException.h"

namespace Vornak {

void Default::Leave(std::function<void()> onLeave) {
    engine::Log::Info("Leaving: " + Name);
    onLeave();
}

void Default::Enter(RouteArgs) {
    engine::Log::Info("Entering: " + Name);
}

namespace {

// Screens whose subsystem is not built yet stand in by class name; each later
// subsystem replaces its line with its screen's Instance().
engine::Ref<IRouteable> placeholder(const char* screenClass) {
    return engine::Ref<IRouteable>(&PlaceholderScreen::For(screenClass));
}

}  // namespace

void RouterManager::OnCreated() {
    BuildRoutes();
}

void RouterManager::BuildRoutes() {
    AvailableRoutes.clear();
    Selections.clear();
    auto add = [this](const std::string& path, engine::Ref<IRouteable> screen) {
        // emplace keeps the first screen added for a path, so a second add with the same path
        // changes nothing.
        AvailableRoutes.emplace(path, std::move(screen));
    };
    add("", engine::Ref<IRouteable>(&GetNode().AddComponent<Default>()));
    add(Routes::Language, placeholder("LanguageScreenRouter"));
    add(Routes::MainLogin, placeholder("MainLoginController"));
    add(Routes::Login, placeholder("LoginScreenRoute"));
    add(Routes::SetupName, placeholder("SetupNameRoute"));
    add(Routes::Register, placeholder("RegisterScreenController"));
    add(Routes::NoInternet, placeholder("NoInternetController"));
    add(Routes::ForgottenPassword, placeholder("ForgottenPasswordRoute"));
    add(Routes::ChangePassword, placeholder("ChangePasswordRoute"));
    add(Routes::CellphoneInstertion, placeholder("NumberConfirmRoute"));
    add(Routes::CellphoneVerification, placeholder("CellphoneConfirmationController"));
    add(Routes::MainMenu, placeholder("MenuManager"));
    add(Routes::Home, placeholder("HomeScreenManager"));
    add(Routes::QuizMenu, placeholder("QuizMenuPopupManager"));
    add(Routes::LeagueMenu, placeholder("LeaguePopup"));
    add(Routes::Shake, placeholder("ShakePopup"));
    add(Routes::Envelope, placeholder("EnvelopeAnimHandler"));
    add(Routes::TimeShake, placeholder("TimeShakeManager"));
    add(Routes::VoteShake, placeholder("VoteShakeManager"));
    add(Routes::NotificationMenu, placeholder("NotificationRoute"));
    add(Routes::Quiz, placeholder("QuizRoute"));
    add(Routes::LeagueConsent, placeholder("LeagueOptin"));
    add(Routes::LeagueDetails, placeholder("LeagueDetailsScreen"));
    add(Routes::Loading, engine::Ref<IRouteable>(LoadingRouter::Instance()));
    add(Routes::OfflineScreen, engine::Ref<IRouteable>(OfflineRoute::Instance()));
    add(Routes::PodiumPrediction, placeholder("PodiumPredictionRoute"));
    add(Routes::CampaignConsent, placeholder("CampaignConsentRoute"));
    add(Routes::MyStickers, placeholder("MyStickersRoute"));
    add(Routes::FullScreen, placeholder("FullScreenRoute"));
    add(Routes::CouponCanvas, placeholder("CouponCanvasRoute"));
    add(Routes::StoreCodeCanvas, placeholder("StoreCodeCanvas"));
    add(Routes::LeagueCodeCanvas, placeholder("LeagueCodeCanvas"));
    add(Routes::ConsentsCanvas, placeholder("ConsentsCanvasRoute"));
}

void RouterManager::OnEnabled() {
    GoTo(Routes::Loading);
}

void RouterManager::GoTo(const std::string& routeKey, RouteArgs parameters) {
    // The exception is caught right here, so an unknown key is only logged: the current screen,
    // the history and navigation_ stay as they were.
    try {
        if (!AvailableRoutes.contains(routeKey))
            throw UnknownRouteException("Unknown route " + routeKey);
    } catch (const UnknownRouteException& e) {
        engine::Log::Error(std::string("UnknownRouteException: ") + e.what());
        return;
    }
    // Counted before Leave so that a newer request outdates this one: if request 5 still waits for
    // its screen when request 6 starts, the callback of 5 finds 6 in navigation_ and stops.
    unsigned long long navigation = ++navigation_;
    IRouteable* current = Current.Get();
    if (!current) {
        EnterView(routeKey, std::move(parameters));
        return;
    }
    current->OnLeaving();
    // The callback may run after this router is gone, so it goes through a Ref and tests it again.
    // The shared flag lets a screen that calls back twice enter the next view only once.
    engine::Ref<RouterManager> self(this);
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
    // Recorded before the entry check because GoBack expects the refused route to be the last
    // selection.
    SetNewView(routeKey, parameters);
    IRouteable* screen = Current.Get();
    if (!screen) {
        engine::Log::Error("Route " + routeKey + " has no screen");
        return;
    }
    // The refused screen is already Current, so when there is an earlier selection, going back
    // runs OnLeaving and Leave on it although Enter never ran.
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
    // Must be read before the next line overwrites it; on the first navigation there is no current
    // key and the previous one becomes the empty string.
    PreviousRouteKey = CurrentRouteKey.value_or("");
    CurrentRouteKey = routeKey;
    Selections.push_back({routeKey, std::move(parameters)});
    // Sent after the key has changed, so the event names the new route. A route that goes on to
    // refuse its entry has been reported as well.
    SendRouteAnalytic();
}

// Removes the current selection and also the one before it, because GoTo pushes that one again
// through SetNewView. From [Loading, Home, Quiz] the list shrinks to [Loading], and entering Home
// makes it [Loading, Home]. With one selection or none nothing happens, so a first screen that
// refuses entry stays current.
void RouterManager::GoBack() {
    if (Selections.size() <= 1) return;
    Selections.pop_back();
    Route previous = std::move(Selections.back());
    Selections.pop_back();
    GoTo(previous.routeKey, std::move(previous.parameters));
}

bool RouterManager::IsCurrentRoute(const std::string& routeKey) const {
    return CurrentRouteKey && *CurrentRouteKey == routeKey;
}

const std::string& RouterManager::CurrentRoute() const {
    // Static because the method returns a reference, which must stay valid after the call.
    static const std::string none;
    return CurrentRouteKey ? *CurrentRouteKey : none;
}

void RouterManager::SendRouteAnalytic() {
    // Stays empty when there is no dashboard or it has no player.
    std::string userType;
    if (auto dashboard = DashboardManager::CurrentDashboard(); dashboard && dashboard->Player)
        userType = dashboard->Player->IsRegistered ? "Registered" : "Guest";
    AnalyticsManager::SendAnalytic("Navigation",
                                   {{"CurrentRoute", CurrentRoute()}, {"UserType", userType}});
}

}  // namespace Vornak
