// The session-expired popup of "Main" and what its yes does, and the game
// manager's home views: the update-home prompt, the new-events bar and the
// log viewer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/render/LogViewer.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSystem.h"
#include "scenes/MainFixture.h"
#include "scenes/Scenes.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/RouteParameters.h"
#include "shell/core/RouterManager.h"
#include "shell/game/GameManager.h"
#include "shell/services/GeneralPopupSingleton.h"
#include "shell/services/LanguageManager.h"
#include "shell/services/TestTerms.h"

namespace Vornak {
namespace {

// Runs the real main scene and lets its guest start-up settle, then swaps the game manager's
// dashboard for a bare one so that each test decides who is playing. The tests call the game
// manager directly, let some time run, and read the outcome from the popup, the router, the
// preferences and the scene's nodes. The order in the set-up matters: the language is stored
// before the load, and the controllers are enabled only once the bare dashboard is in place.
class SessionExpiryTest : public MainFixture {
protected:
    // The guest test later expects this very key to be gone, so it also shows that the wipe
    // reaches the language setting.
    void BeforeLoad() override { prefs->SetString(LanguageManager::kLanguageKey, "en"); }
    void SetUp() override {
        MainFixture::SetUp();
        // A fatal failure here leaves SetUp at once; GoogleTest then skips the test body but still
        // runs TearDown.
        ASSERT_TRUE(SettleOnTheGuestsShake());
        TestTerms::SetEnglish({{"SectionExpiredBody", "Your session has ended"},
                               {"SectionExpiredHeader", "Session over"}});
        // No session id: the loop the controllers start asks for nothing, so
        // the dashboards these tests hold stay held.
        Game().dashboard = std::make_shared<Entities::Dashboard>();
        Game().dashboard->Player = std::make_shared<Entities::Player>();
        Game().EnableGameControllers();
    }
    void TearDown() override {
        // The screen size and the log viewer's visibility are static state that outlives the
        // scene. One test changes the size and another switches the viewer, so both are put back
        // for the next test.
        MainFixture::TearDown();
        engine::Screen::Reset();
        engine::render::LogViewer::SetVisible(false);
    }

    // The held dashboard: a guest's or a registered player's.
    static void Hold(bool guest, int rights = 0) {
        // Entries is made present but empty rather than left absent. The guest flag is stored
        // inverted, so Hold(false) gives a registered player with rights 0.
        auto dashboard = std::make_shared<Entities::Dashboard>();
        dashboard->_id = "dash";
        dashboard->Entries.emplace();
        dashboard->UserRights = rights;
        dashboard->Player = std::make_shared<Entities::Player>();
        dashboard->Player->IsRegistered = !guest;
        DashboardManager::SetCurrentDashboard(dashboard);
    }

    GameManager& Game() { return *GameManager::Instance(); }
    GeneralPopupSingleton& Popup() { return *GeneralPopupSingleton::Instance(); }
    void TapOutside() {
        // Press and release at one point make a tap, and the step lets the runtime act on it
        // before the test looks.
        auto& ui = engine::ui::UiSystem::Of(*runtime);
        ui.PointerDown({540, 100});
        ui.PointerUp({540, 100});
        runtime->Step();
    }
    void Settle() { runtime->RunFor(0.5); }
};

TEST_F(SessionExpiryTest, TwoTokenErrorsRaiseOnePopupThatLeadsARegisteredPlayerToTheLogin) {
    Hold(false);
    // Both errors are raised before any time runs, so the second arrives while the first popup is
    // still on its way. A popup queued by it would show up after the yes below.
    Game().InvokeTokenExpiration();
    Game().InvokeTokenExpiration();
    Settle();
    ASSERT_TRUE(Popup().isPopupOpen);
    EXPECT_EQ(Popup().bodyText->GetText(), "Your session has ended");
    EXPECT_EQ(Popup().headerText->GetText(), "Session over");
    EXPECT_FALSE(Popup().noButtonObj->ActiveSelf());
    TapOutside();
    Settle();
    EXPECT_TRUE(Popup().isPopupOpen) << "only its yes goes on";

    TapYes();
    Settle();
    EXPECT_FALSE(Popup().isPopupOpen) << "no second popup";
    EXPECT_FALSE(Game().ControllersEnabled());
    ASSERT_TRUE(RunUntil([] { return RouterManager::Instance()->IsCurrentRoute("/auth/login"); }));
    // The cast gives null when the login was entered with another kind of parameters, hence the
    // assertion before the two flags are read.
    auto parameters = std::dynamic_pointer_cast<LoginScreenParameters>(
        RouterManager::Instance()->Selections.back().parameters);
    ASSERT_TRUE(parameters);
    EXPECT_TRUE(parameters->ShowGuestButton);
    EXPECT_FALSE(parameters->ShowExit);
}

TEST_F(SessionExpiryTest, AGuestsYesDeletesEveryPreferenceAndStartsMainAgain) {
    Hold(true);
    prefs->SetString("Music", "1");
    prefs->SetString("errorLog", "[]");
    // This reference turns false once the manager it points to is destroyed, which is how the test
    // notices the reload; a plain pointer could not tell.
    engine::Ref<GameManager> before(&Game());
    Game().InvokeTokenExpiration();
    Settle();
    ASSERT_TRUE(Popup().isPopupOpen);
    TapYes();
    EXPECT_FALSE(before) << "the scene was loaded again";
    EXPECT_FALSE(prefs->HasKey("Music"));
    EXPECT_FALSE(prefs->HasKey("errorLog"));
    EXPECT_FALSE(prefs->HasKey(LanguageManager::kLanguageKey));
    EXPECT_TRUE(runtime->Scenes().ActiveScene());
    EXPECT_EQ(runtime->Scenes().ActiveScene()->Name(), Scenes::kMain);

    // Read before the restarted scene settles, to compare with the guest that settling brings.
    std::string oldGuest = DashboardManager::CurrentDashboard()->_id.value_or("");
    ASSERT_TRUE(SettleOnTheGuestsShake());
    auto guest = DashboardManager::CurrentDashboard();
    ASSERT_TRUE(guest);
    EXPECT_NE(guest->_id.value_or(""), oldGuest) << "a new guest";
}

TEST_F(SessionExpiryTest, TheLogViewerIsShownToAdministratorsOnly) {
    auto admin = std::make_shared<Entities::Dashboard>();
    admin->Player = std::make_shared<Entities::Player>();
    admin->UserRights = -1;
    // The copy is shallow, so both dashboards share one Player and differ only in their rights: -1
    // counts as an administrator here and 0 does not.
    auto player = std::make_shared<Entities::Dashboard>(*admin);
    player->UserRights = 0;

    DashboardManager::SetCurrentDashboard(admin);
    Game().CheckUserAdmin(player, admin);
    EXPECT_TRUE(Game().logViewer->ActiveInHierarchy());
    EXPECT_TRUE(engine::render::LogViewer::Visible());
    DashboardManager::SetCurrentDashboard(player);
    Game().CheckUserAdmin(admin, player);
    EXPECT_FALSE(Game().logViewer->ActiveSelf());
    EXPECT_FALSE(engine::render::LogViewer::Visible());
}

TEST_F(SessionExpiryTest, ThePromptDropsFurtherOnTheWideLayoutAndItsTapRebuildsTheHome) {
    // Set before the prompt is lowered, so that the drop is made for this size: it rests at -430,
    // and at -130 again after the tap.
    engine::Screen::SetSize(1125, 2436);
    int rebuilt = 0;
    Game().homeCalls.clearHome = [&rebuilt] { ++rebuilt; };
    Game().LowerUpdateHomeTicker();
    Settle();
    engine::Node* prompt = runtime->Find("ShakeBalloons/Area/UpdateHomeButton", true);
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->ActiveSelf());
    EXPECT_NEAR(engine::ui::RectOf(*prompt).anchorOffset.y, -430, 0.5);

    Tap("ShakeBalloons/Area/UpdateHomeButton/Card");
    EXPECT_EQ(rebuilt, 1);
    EXPECT_FALSE(prompt->ActiveSelf());
    EXPECT_NEAR(engine::ui::RectOf(*prompt).anchorOffset.y, -130, 0.5);
}

TEST_F(SessionExpiryTest, TheNewEventsBarIsShownWhileItRunsAndGoesAwayWhenComplete) {
    // The lookup finds the bar although it is still inactive, so its hidden state can be checked
    // first.
    engine::Node* bar = runtime->Find("ShakeBalloons/Area/NewEventsLoading", true);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->ActiveSelf());
    Game().ShowAndStartNewEventsLoading(false);
    // A second of running must not hide the bar by itself; only the call below finishes it, and
    // the longer wait lets that play out.
    runtime->RunFor(1);
    EXPECT_TRUE(bar->ActiveInHierarchy());
    Game().FillRestAndStopEventsLoading();
    runtime->RunFor(1.5);
    EXPECT_FALSE(bar->ActiveSelf());
}

}  // namespace
}  // namespace Vornak
