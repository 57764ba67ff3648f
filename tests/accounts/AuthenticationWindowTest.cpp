/*
 * Drives the authentication windows through the router, with the network answer and stored
 * language under the test's control. A window request goes to the manager, waits there until the
 * version and translations steps have both ended, and is entered on a later runtime step. The
 * tests therefore follow one order: load the scene, end both steps, request, then step the runtime
 * and look at the route. The no-internet window and the loading panel are added by
 * LoadWithNoInternet for the tests that need their fades and polling.
 */
#include "accounts/AuthenticationWindow.h"

#include <gtest/gtest.h>

#include "AuthFlowFixture.h"
#include "accounts/LoadingHandler.h"
#include "accounts/NoInternetController.h"
#include "engine/ui/Group.h"
#include "engine/ui/Text.h"
#include "shell/core/Routes.h"

namespace Vornak {
namespace {

namespace ui = engine::ui;
using AccountsTests::AuthFlowFixture;
using Authentication::Controllers::NoInternetController;

// The pointers below refer to components owned by scene nodes and stay null until
// LoadWithNoInternet has run. Tests that call Load directly must not use them.
class AuthenticationWindowTest : public AuthFlowFixture {
protected:
    // The no-internet window on its route, with its renderer and group.
    void LoadWithNoInternet() {
        Load({"/auth/mainlogin"}, [this](engine::Scene& s, RouterManager& r) {
            engine::Node& node = s.Add("NoInternet");
            noInternet = &node.AddComponent<NoInternetController>();
            renderer = &node.AddComponent<NoInternetRenderer>();
            window = &node.AddComponent<ui::Group>();
            window->alpha = 0;
            // Ties the route to this controller, so that a request for Routes::NoInternet asks its
            // entry rule and enters it.
            r.Register(Routes::NoInternet, engine::Ref<IRouteable>(noInternet));
            engine::Node& panel = s.Add("AuthLoading");
            loadingGroup = &panel.AddComponent<ui::Group>();
            loadingGroup->alpha = 0;
            loading = &panel.AddComponent<LoadingHandler>();
            loading->LoadingCanvas = loadingGroup;
            loading->LoadingText = &panel.AddChild("Text").AddComponent<ui::Text>();
            // With this value the fade ends inside the one second that the loading panel test
            // allows.
            loading->EaseInSpeed = 0.3f;
            manager->LoadingHandler = loading;
        });
    }

    NoInternetController* noInternet = nullptr;
    NoInternetRenderer* renderer = nullptr;
    ui::Group* window = nullptr;
    ui::Group* loadingGroup = nullptr;
    LoadingHandler* loading = nullptr;
};

// The two rules are independent: the no-internet window is valid exactly when the network is
// unreachable, the main login exactly when a language is stored. Online without a language, the
// second row, neither may be entered.
TEST_F(AuthenticationWindowTest, EntryRules) {
    LoadWithNoInternet();
    struct Case {
        bool reachable;
        bool languageStored;
        bool noInternetValid;
        bool mainLoginValid;
    };
    const Case cases[] = {
        {true, true, false, true},
        {true, false, false, false},
        // A cold start offline: nothing has polled the network, the device's answer counts.
        {false, false, true, false},
        {false, true, true, true},
    };
    for (const Case& c : cases) {
        SetReachable(c.reachable);
        // The preferences outlive a row, so the key has to be deleted as well as set; row one
        // would otherwise leave its language behind for row two.
        if (c.languageStored)
            prefs->SetString("language", "en");
        else
            prefs->DeleteKey("language");
        EXPECT_EQ(noInternet->IsEntryValid(), c.noInternetValid) << c.reachable;
        EXPECT_EQ(AuthenticationWindowController::HasStoredLanguage(), c.mainLoginValid);
    }
}

TEST_F(AuthenticationWindowTest, TheNoInternetWindowOpenedOnlineIsRefused) {
    LoadWithNoInternet();
    manager->VersionStepEnded();
    manager->TranslationsStepEnded();
    // Both steps have ended and the router is called directly, so the refusal comes from the
    // window's entry rule and not from the manager's wait. A refused window must not start
    // checking the network either.
    router->GoTo(Routes::NoInternet);
    runtime->Step();
    EXPECT_FALSE(router->IsCurrentRoute(Routes::NoInternet));
    EXPECT_FALSE(noInternet->Checking());
}

TEST_F(AuthenticationWindowTest, AWindowChangeWaitsForBothStepsAndHoldsOneSlot) {
    Load({"/auth/mainlogin", "/auth/login"});
    // True means that the request was taken, not that the window is open: the entry count stays 0
    // through the next two runtime steps, until the second of the two steps has ended.
    EXPECT_TRUE(manager->ChangeCurrentWindow("/auth/mainlogin"));
    // Pending: a second request is dropped.
    EXPECT_FALSE(manager->ChangeCurrentWindow("/auth/login"));
    runtime->Step();
    EXPECT_EQ(Entered("/auth/mainlogin"), 0);
    manager->VersionStepEnded();
    runtime->Step();
    EXPECT_EQ(Entered("/auth/mainlogin"), 0);
    manager->TranslationsStepEnded();
    runtime->Step();
    EXPECT_EQ(Entered("/auth/mainlogin"), 1);
    // The dropped request was not queued, so it does not run when the slot becomes free.
    EXPECT_EQ(Entered("/auth/login"), 0);
    EXPECT_FALSE(manager->WindowChangePending());

    // Entered: the next is taken, and "return" goes back one step.
    EXPECT_TRUE(manager->ChangeCurrentWindow("/auth/login"));
    runtime->Step();
    EXPECT_TRUE(router->IsCurrentRoute("/auth/login"));
    EXPECT_TRUE(manager->ChangeCurrentWindow("return"));
    runtime->Step();
    EXPECT_TRUE(router->IsCurrentRoute("/auth/mainlogin"));
}

TEST_F(AuthenticationWindowTest, ADroppedNumberConfirmationGivesInputBack) {
    Load({"/auth/mainlogin", Routes::CellphoneInstertion});
    auto guest = NewGuest();
    ASSERT_TRUE(guest);
    engine::Node& formNode = runtime->CreateHiddenNode("Form");
    auto& form = formNode.AddComponent<ui::Group>();
    form.SetTakesInput(true);
    ASSERT_TRUE(manager->ChangeCurrentWindow("/auth/mainlogin"));  // still pending
    // The slot is still held by the main login, so this request is dropped. The form must keep its
    // input, or the player would be left with a locked form and no new window.
    manager->OpenNumberConfirmation({engine::Ref(form)});
    EXPECT_TRUE(form.interactable);

    manager->VersionStepEnded();
    manager->TranslationsStepEnded();
    // Enters the pending main login and frees the slot for the second attempt.
    runtime->Step();
    manager->OpenNumberConfirmation({engine::Ref(form)});
    // Once the request is taken, the form is locked within the call itself, before the runtime
    // step that enters the new route.
    EXPECT_FALSE(form.interactable);
    runtime->Step();
    EXPECT_EQ(Entered(Routes::CellphoneInstertion), 1);
}

TEST_F(AuthenticationWindowTest, TheNoInternetWindowRestartsTheFlowOnceWhenTheNetworkReturns) {
    LoadWithNoInternet();
    manager->VersionStepEnded();
    manager->TranslationsStepEnded();
    // Has to come before the request, since the window refuses entry while the network is
    // reachable.
    SetReachable(false);
    ASSERT_TRUE(manager->ChangeCurrentWindow(Routes::NoInternet));
    runtime->Step();
    ASSERT_TRUE(router->IsCurrentRoute(Routes::NoInternet));
    EXPECT_EQ(manager->CurrentWindowController.Get(), noInternet);
    ASSERT_TRUE(RunUntil([&] { return noInternet->Checking(); }, 2));
    EXPECT_TRUE(window->interactable);

    // Offline for 3 s: nothing restarts.
    const double lostAt = runtime->Time().time;
    // Nothing may fulfil the condition here, so this runs the full 3 s. requests->pointers counts
    // the restarts of the flow.
    ASSERT_FALSE(RunUntil([&] { return requests->pointers > 0; }, 3));
    SetReachable(true);
    const double backAt = runtime->Time().time;
    ASSERT_TRUE(RunUntil([&] { return requests->pointers > 0; }, 2));
    // A restart may lag behind the network's return by about one second; the extra 0.05 s leaves
    // room for the frame in which it is noticed.
    EXPECT_LE(runtime->Time().time - backAt, 1.05);
    EXPECT_GT(backAt - lostAt, 2.9);
    EXPECT_FALSE(noInternet->Checking());

    // The window fades out, and then the loading panel shows "LOADING".
    ASSERT_TRUE(RunUntil([&] { return loading->CurrentStatus && window->alpha == 0; }, 2));
    EXPECT_FALSE(window->interactable);
    EXPECT_EQ(loading->LoadingText->GetText(), "LOADING");
    // The condition is never true, so this just lets 3 s pass. A check still running would have
    // raised the count to 2 by then.
    RunUntil([] { return false; }, 3);
    EXPECT_EQ(requests->pointers, 1);
}

TEST_F(AuthenticationWindowTest, TheLoadingPanelSetsItsTextWhenTheFadeEndsAndFollowsTheLastAsk) {
    LoadWithNoInternet();
    loading->LoadingText->SetText("before");
    // The second argument is a key and not the shown text: CheckingVersion ends up as "CHECKING
    // VERSION". One step later the fade is still running, so neither the text nor CurrentStatus
    // has changed yet.
    loading->SetLoading(true, "CheckingVersion");
    runtime->Step();
    EXPECT_EQ(loading->LoadingText->GetText(), "before");
    EXPECT_FALSE(loading->CurrentStatus);
    ASSERT_TRUE(RunUntil([&] { return loading->CurrentStatus; }, 1));
    EXPECT_EQ(loading->LoadingText->GetText(), "CHECKING VERSION");

    // Show and hide back to back: the hide wins.
    loading->SetLoading(true, "LOADING");
    // No runtime step lies between the two calls, so the show is still unfinished. Its end must
    // not set CurrentStatus again or leave the panel visible.
    loading->SetLoading(false, "CheckingPlayer");
    RunUntil([] { return false; }, 1);
    EXPECT_FALSE(loading->CurrentStatus);
    EXPECT_EQ(loadingGroup->alpha, 0);
}

}  // namespace
}  // namespace Vornak
