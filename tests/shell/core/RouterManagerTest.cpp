/*
 * Runs RouterManager in a scene of fake screens and checks the order of screen calls, the stack of
 * selections and the navigation events. The fakes append to one shared list under their own names,
 * so the order across screens is visible in a single comparison. Going to a route first asks the
 * current screen to leave and hands it a callback; only when that runs is the target validated and
 * entered. A refused target sends the router back to the entry below it, if there is one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/devices/Services.h"
#include "shell/core/AppState.h"
#include "shell/core/ArgumentException.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/services/AnalyticsManager.h"
#include "shell/startup/PlaceholderScreen.h"

namespace Vornak {
namespace {

using Calls = std::vector<std::string>;

// Records every call; can hold its leave callback, refuse entry or reject its record.
class FakeScreen : public PlaceholderScreen {
public:
    // Stays null until the scene builder sets it, and recording is skipped while it is null.
    Calls* calls = nullptr;
    bool valid = true;
    bool holdLeave = false;
    bool needsRecord = false;
    // The latest callback held back while holdLeave is set. Another leave overwrites it, so a test
    // that needs both has to copy the first.
    std::function<void()> pendingLeave;
    RouteArgs entered;

    // The comma operator records the question before giving the answer, so a refusal is listed
    // too.
    bool IsEntryValid() override { return note("IsEntryValid"), valid; }
    void OnLeaving() override { note("OnLeaving"); }
    // By default the callback runs at once, so a whole navigation is over when GoTo returns.
    void Leave(std::function<void()> onLeave) override {
        note("Leave");
        if (holdLeave)
            pendingLeave = std::move(onLeave);
        else
            onLeave();
    }
    void OnEntering() override { note("OnEntering"); }
    void Enter(RouteArgs obj) override {
        note("Enter");
        // Comes before the assignment, so a record rejected by an exception is not kept as
        // entered.
        if (needsRecord) RequireParameters<Record>(obj, "Not of correct type");
        entered = obj;
    }
    void OnEnter() override { note("OnEnter"); }

    // Derives from the base record, so that passing a plain RouteParameters is the wrong type for
    // a screen that needs this one.
    struct Record : RouteParameters {
        int value = 0;
    };

private:
    // Gives entries such as "/a.Enter"; the loading screen's carry "LoadingRouter" and not its
    // route.
    void note(const std::string& what) {
        if (calls) calls->push_back(Name + "." + what);
    }
};

class RouterTest : public ::testing::Test {
protected:
    // The builder registered here runs inside Load, so loading and fakes are filled only after
    // that call. The recorder is installed before it, since entering the loading screen already
    // navigates.
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Log::ClearRing();
        AppState::Reset();
        analytics = std::make_shared<engine::RecordingAnalytics>();
        engine::Services::SetAnalytics(analytics);
        AnalyticsManager::EnableAnalysis = true;
        runtime.Scenes().Register("Main", [this](engine::Scene& s) {
            loading = &s.Add("LoadingRouter").AddComponent<FakeScreen>();
            loading->Name = "LoadingRouter";
            loading->calls = &calls;
            // The fake stands in for the real "/loading", which the router enters on enable.
            auto& router = s.Add("Router").AddComponent<RouterManager>();
            router.Register(Routes::Loading, engine::Ref<IRouteable>(loading));
            for (const char* name : {"/a", "/b", "/c"}) {
                auto& screen = s.Add(name).AddComponent<FakeScreen>();
                screen.Name = name;
                screen.calls = &calls;
                fakes[name] = &screen;
                router.Register(name, engine::Ref<IRouteable>(&screen));
            }
        });
        runtime.Scenes().Load("Main");
        router = RouterManager::Instance();
        // Loading has been entered by now. Its calls and events are dropped, so each test compares
        // only what it caused itself.
        calls.clear();
        analytics->Clear();
    }
    void TearDown() override { AppState::Reset(); }

    // Lists the stack from the bottom up, with the current route last.
    std::vector<std::string> Stack() const {
        std::vector<std::string> keys;
        for (auto& r : router->Selections) keys.push_back(r.routeKey);
        return keys;
    }
    // Other events are skipped; the route is the first parameter of a navigation event.
    std::vector<std::string> NavigatedTo() const {
        std::vector<std::string> routes;
        for (auto& e : analytics->Events())
            if (e.name == "LOCALHOST.Navigation")
                routes.push_back(std::get<std::string>(e.parameters.at(0).second.Get()));
        return routes;
    }

    engine::Runtime runtime;
    std::shared_ptr<engine::RecordingAnalytics> analytics;
    RouterManager* router = nullptr;
    FakeScreen* loading = nullptr;
    std::map<std::string, FakeScreen*> fakes;
    Calls calls;
};

TEST_F(RouterTest, EnablingEntersLoadingWithoutAnyLeave) {
    EXPECT_EQ(Stack(), std::vector<std::string>{"/loading"});
    EXPECT_TRUE(router->IsCurrentRoute("/loading"));
    EXPECT_EQ(router->PreviousRouteKey, "");
    EXPECT_EQ(router->AvailableRoutes.size(), 1u + 1u + 3u);  // "", "/loading", the fakes
}

TEST_F(RouterTest, HandOverWaitsForTheLeavingScreen) {
    loading->holdLeave = true;
    router->GoTo("/a");
    // The target is not even asked whether it can be entered until the leaving screen is done.
    EXPECT_EQ(calls, (Calls{"LoadingRouter.OnLeaving", "LoadingRouter.Leave"}));
    EXPECT_TRUE(NavigatedTo().empty());
    // Runs the second half of the navigation inside this call. The event, too, is counted only
    // now.
    loading->pendingLeave();
    EXPECT_EQ(calls, (Calls{"LoadingRouter.OnLeaving", "LoadingRouter.Leave", "/a.IsEntryValid",
                            "/a.OnEntering", "/a.Enter", "/a.OnEnter"}));
    EXPECT_EQ(NavigatedTo(), std::vector<std::string>{"/a"});
    EXPECT_EQ(router->PreviousRouteKey, "/loading");
    EXPECT_EQ(Stack(), (std::vector<std::string>{"/loading", "/a"}));
}

TEST_F(RouterTest, SupersededHandOverIsDropped) {
    loading->holdLeave = true;
    router->GoTo("/a");
    // Copied because the next GoTo makes the same screen leave again and replaces the held
    // callback.
    auto first = loading->pendingLeave;
    router->GoTo("/b");
    auto second = loading->pendingLeave;
    first();  // late callback of the superseded navigation
    second();
    // Called once more after the second navigation is over, so the old callback must stay dead
    // even when no hand-over is waiting.
    first();
    EXPECT_EQ(Stack(), (std::vector<std::string>{"/loading", "/b"}));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "/a.Enter"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "/b.Enter"), 1);
}

TEST_F(RouterTest, GoBackReentersThePreviousEntryWithItsParameters) {
    auto record = std::make_shared<FakeScreen::Record>();
    router->GoTo("/a");
    router->GoTo("/b", record);
    router->GoTo("/c");
    analytics->Clear();
    router->GoBack();
    EXPECT_EQ(Stack(), (std::vector<std::string>{"/loading", "/a", "/b"}));
    // The screen held this record from its first entry already. Re-entering without parameters
    // would have overwritten it with null, so equality shows that the record was passed again.
    EXPECT_EQ(fakes["/b"]->entered, record);
    EXPECT_EQ(NavigatedTo(), std::vector<std::string>{"/b"});
}

// The bottom entry has nothing below it, so not even its leave calls are made.
TEST_F(RouterTest, GoBackWithOneEntryDoesNothing) {
    router->GoBack();
    EXPECT_EQ(Stack(), std::vector<std::string>{"/loading"});
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(analytics->Events().empty());
}

TEST_F(RouterTest, RefusedEntryGoesBackAndIsStillCounted) {
    fakes["/b"]->valid = false;
    router->GoTo("/a");
    calls.clear();
    analytics->Clear();
    router->GoTo("/b");
    EXPECT_EQ(Stack(), (std::vector<std::string>{"/loading", "/a"}));
    // The refused route is counted first, then the return to "/a", which is a full navigation with
    // its own entry calls.
    EXPECT_EQ(NavigatedTo(), (std::vector<std::string>{"/b", "/a"}));
    // The refused screen is the one asked to leave.
    EXPECT_EQ(calls,
              (Calls{"/a.OnLeaving", "/a.Leave", "/b.IsEntryValid", "/b.OnLeaving", "/b.Leave",
                     "/a.IsEntryValid", "/a.OnEntering", "/a.Enter", "/a.OnEnter"}));
}

TEST_F(RouterTest, RefusedAtTheBottomStaysCurrentWithoutEntering) {
    loading->valid = false;
    // Emptied by hand, so that GoTo finds no screen to leave and a refusal finds no entry to go
    // back to.
    router->Selections.clear();
    router->Current = nullptr;
    calls.clear();
    router->GoTo("/loading");
    EXPECT_EQ(Stack(), std::vector<std::string>{"/loading"});
    EXPECT_TRUE(router->IsCurrentRoute("/loading"));
    EXPECT_EQ(calls, Calls{"LoadingRouter.IsEntryValid"});
}

TEST_F(RouterTest, UnknownRouteIsLoggedAndChangesNothing) {
    router->GoTo("/a");
    // Taken after a valid navigation, so an unknown route that pushed or popped anything would
    // show.
    auto stack = Stack();
    router->GoTo("/nowhere");
    EXPECT_TRUE(engine::Log::Contains("Unknown route /nowhere"));
    EXPECT_EQ(Stack(), stack);
    EXPECT_TRUE(router->IsCurrentRoute("/a"));
    EXPECT_EQ(router->PreviousRouteKey, "/loading");
    EXPECT_EQ(NavigatedTo(), std::vector<std::string>{"/a"});
}

// A path registered again keeps its first screen; a missing screen is refused.
TEST_F(RouterTest, RegisteringTwiceOrWithoutAScreenIsLoggedAndKeepsTheTable) {
    // Offers the path to another screen. Had it been taken, the last call at the end would be
    // "/b.OnEnter".
    router->Register("/a", engine::Ref<IRouteable>(fakes["/b"]));
    router->Register("/d", engine::Ref<IRouteable>());
    EXPECT_TRUE(engine::Log::Contains("Route /a registered twice"));
    EXPECT_TRUE(engine::Log::Contains("Route /d registered without a screen"));
    EXPECT_FALSE(router->AvailableRoutes.contains("/d"));
    router->GoTo("/a");
    EXPECT_EQ(calls.back(), "/a.OnEnter");
}

TEST_F(RouterTest, WrongParameterRecordIsLoggedAndRefused) {
    fakes["/b"]->needsRecord = true;
    router->GoTo("/a");
    // The refusal here comes from Enter and not from IsEntryValid, yet it ends the same way, back
    // on "/a".
    router->GoTo("/b", std::make_shared<RouteParameters>());
    EXPECT_TRUE(engine::Log::Contains("Not of correct type"));
    EXPECT_TRUE(engine::Log::Contains("/b"));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"/loading", "/a"}));
    // The same route with the right record works afterwards, so the refusal left the router
    // usable.
    router->GoTo("/b", std::make_shared<FakeScreen::Record>());
    EXPECT_TRUE(router->IsCurrentRoute("/b"));
}

TEST_F(RouterTest, UserTypeFollowsTheHeldDashboard) {
    struct Case {
        bool hasDashboard;
        bool registered;
        std::string expected;
    };
    for (const Case& c :
         {Case{false, false, ""}, Case{true, false, "Guest"}, Case{true, true, "Registered"}}) {
        // Clears only the held dashboards; the router and its stack carry on between the cases.
        AppState::Get().dashboards = {};
        if (c.hasDashboard) {
            auto dashboard = std::make_shared<Entities::Dashboard>();
            dashboard->Player = std::make_shared<Entities::Player>();
            dashboard->Player->IsRegistered = c.registered;
            DashboardManager::SetCurrentDashboard(dashboard);
        }
        analytics->Clear();
        // From the second case on the router is already at "/a", and going there again still
        // counts as exactly one navigation.
        router->GoTo("/a");
        ASSERT_EQ(analytics->Events().size(), 1u);
        auto& params = analytics->Events()[0].parameters;
        EXPECT_EQ(params.at(1).first, "UserType");
        EXPECT_EQ(std::get<std::string>(params.at(1).second.Get()), c.expected);
    }
}

}  // namespace
}  // namespace Vornak
