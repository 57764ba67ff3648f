// The game manager in "Main", with its balloons, its lightning-shake views and
// the general popup, against the local back end.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backend/gateway/GatewayHooks.h"
#include "backend/images/ImageLoader.h"
#include "backend/json/Json.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/devices/Services.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "feed/ShakeParameters.h"
#include "scenes/MainFixture.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/RouteParameters.h"
#include "shell/core/RouterManager.h"
#include "shell/game/GameManager.h"
#include "shell/game/TestShakes.h"
#include "shell/services/GeneralPopupSingleton.h"
#include "shell/services/LanguageManager.h"
#include "shell/services/PopupEventManager.h"
#include "shell/services/TestTerms.h"

namespace Vornak {
namespace {

using Entities::Enums::ShakeType;
using Ids = std::vector<std::string>;

using TestShakes::Shake;

// Drives the game manager of a loaded "Main" through its public calls and clicks, then checks what
// the player would see, what is stored in the preferences and where the router stands. Balloon
// calls change their visible flag at once but move over several frames, so the tests call Settle
// before reading final positions or the stored list. The held dashboard decides between guest and
// registered player, and Hold replaces it. The ignore list in the preferences and the static
// lightning shake both survive a reload of the scene, and the fixture clears the static one around
// each test.
class GameObjectsTest : public MainFixture {
protected:
    void BeforeLoad() override {
        prefs->SetString(LanguageManager::kLanguageKey, "en");
        prefs->SetInt("Sound", 1);
        audio = std::make_shared<engine::RecordingAudio>();
        // Audio is installed before the scene loads, so the clips played from the start-up onwards
        // are recorded here.
        engine::Services::SetAudio(audio);
        GameManager::lightningShake = nullptr;
    }
    void SetUp() override {
        MainFixture::SetUp();
        // The start-up installs the back end's terms; these come after them.
        ASSERT_TRUE(SettleOnTheGuestsShake());
        TestTerms::SetEnglish({{"YesPrompt", "YES"},
                               {"NoPrompt", "NO"},
                               {"ShakesSignUpWarning", "Sign up to shake"},
                               {"UserPermissionWarningHeader", "Guests"},
                               {"YouAreOfflineBody", "No connection"},
                               {"YouAreOfflineHeader", "Offline"},
                               {"ShakeCancelBody", "Skip this shake?"},
                               {"ShakeCancelHeader", "Skip"}});
        // Tests start as a registered player, since a guest is offered no balloons; those about
        // guests call Hold(true) themselves.
        Hold(false);
    }
    void TearDown() override {
        MainFixture::TearDown();
        // Being static, the shake would otherwise pass from one test to the next; it is dropped
        // after the scene is gone.
        GameManager::lightningShake = nullptr;
        engine::Screen::Reset();
    }

    // A held dashboard of a registered player or of a guest.
    static void Hold(bool guest) {
        auto dashboard = std::make_shared<Entities::Dashboard>();
        dashboard->_id = "dash";
        // The entries are an optional: emplace makes the list present but empty, which is not the
        // same as absent.
        dashboard->Entries.emplace();
        dashboard->Player = std::make_shared<Entities::Player>();
        dashboard->Player->IsRegistered = !guest;
        DashboardManager::SetCurrentDashboard(dashboard);
    }

    GameManager& Game() { return *GameManager::Instance(); }
    GeneralPopupSingleton& Popup() { return *GeneralPopupSingleton::Instance(); }
    float VoteY() { return engine::ui::RectOf(*Game().voteShakeAvailableRect).anchorOffset.y; }
    float TimeY() { return engine::ui::RectOf(*Game().timeShakeAvailableRect).anchorOffset.y; }
    Ids StoredIgnoreList() {
        // A missing key reads as "[]" and so as an empty list, while text that cannot be parsed
        // gives the single id "unreadable". A corrupt store therefore cannot pass for an empty
        // one.
        auto read = Json::Read<std::vector<std::string>>(
            prefs->GetString(GameManager::serializedShakeIdsToIgnoreKey, "[]"));
        return read ? *read : Ids{"unreadable"};
    }
    // Past a popup's close and a balloon's move.
    void Settle() { runtime->RunFor(0.5); }
    // A reload of "Main" in the same process: the app's state stays.
    void Reload() {
        // Loading builds a new game manager, which is why Game() looks the instance up on each
        // call rather than keeping a pointer.
        runtime->Scenes().Load(Scenes::kMain);
        runtime->Step();
    }

    std::shared_ptr<engine::RecordingAudio> audio;
};

TEST_F(GameObjectsTest, ABalloonDropsFurtherOnTheWideLayoutOvershootsAndGoesBackUp) {
    // Offsets are negative because the balloon hangs below its hidden place. Of these widths 1125
    // alone gives -430: 1124, one less, and the larger 1242 both give -360, so the deeper drop is
    // not simply for every width from 1125 up.
    struct Case {
        int width;
        float shownY;
    } cases[] = {{1125, -430}, {1080, -360}, {1124, -360}, {1242, -360}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        engine::Screen::SetSize(c.width, 2436);
        // Each case needs a fresh id such as "v1125", because a vote shake is put on the ignore
        // list when offered and would not show its balloon a second time.
        Game().LowerVoteShakeTicker(Shake("v" + std::to_string(c.width), ShakeType::Question));
        EXPECT_TRUE(Game().isVoteShakeBalloonVisible);
        EXPECT_TRUE(Game().voteShakeAvailableButton->ActiveSelf());
        float lowest = 0;
        // Stepping frame by frame catches the lowest point on the way. Reading only the end
        // position would miss the overshoot, as the balloon comes back up to shownY.
        for (int i = 0; i < 30; ++i) {
            runtime->Step();
            lowest = std::min(lowest, VoteY());
        }
        EXPECT_FLOAT_EQ(VoteY(), c.shownY);
        EXPECT_LT(lowest, c.shownY) << "overshoots on the way";

        // With false the balloon goes up without asking; the tests that pass true have to answer a
        // popup first.
        Game().HideVoteShakeTicker(false);
        EXPECT_FALSE(Game().isVoteShakeBalloonVisible) << "at once";
        EXPECT_TRUE(Game().voteShakeAvailableButton->ActiveSelf()) << "until the move ends";
        Settle();
        EXPECT_FLOAT_EQ(VoteY(), GameManager::kBalloonHiddenY);
        EXPECT_FALSE(Game().voteShakeAvailableButton->ActiveSelf());
    }
    // One beep for each of the four cases: lowering plays the clip, hiding plays nothing.
    EXPECT_EQ(audio->PlayedClips(), Ids(std::size(cases), "beep"));
}

TEST_F(GameObjectsTest, AGuestIsOfferedNoBalloon) {
    Hold(true);
    Game().LowerVoteShakeTicker(Shake("v1", ShakeType::Question));
    Game().LowerTimeShakeTicker(Shake("t1", ShakeType::Time));
    Settle();
    EXPECT_FALSE(Game().voteShakeAvailableButton->ActiveSelf());
    EXPECT_FALSE(Game().timeShakeAvailableButton->ActiveSelf());
    // The guest is turned away before the shake becomes current or its id is stored. A guest who
    // registers later can therefore still be offered the same shake.
    EXPECT_FALSE(Game().currentVoteShakeEntry);
    EXPECT_TRUE(Game().shakeIdsToIgnore.empty());
    EXPECT_FALSE(prefs->HasKey(GameManager::serializedShakeIdsToIgnoreKey));
    EXPECT_TRUE(audio->PlayedClips().empty());
}

// A vote shake is ignored once offered; a time shake once its balloon is
// closed and the close confirmed; the list outlives the scene.
TEST_F(GameObjectsTest, TheIgnoreListGrowsAsShakesAreOfferedAndClosedAndIsReadBack) {
    Game().LowerVoteShakeTicker(Shake("v1", ShakeType::Question));
    EXPECT_EQ(StoredIgnoreList(), Ids{"v1"}) << "stored at once";
    Game().LowerTimeShakeTicker(Shake("t1", ShakeType::Time));
    EXPECT_EQ(StoredIgnoreList(), Ids{"v1"});
    Settle();

    // Passing true asks for confirmation first, and the balloon stays as it is until the popup is
    // answered.
    Game().HideTimeShakeTicker(true);
    EXPECT_EQ(Popup().bodyText->GetText(), "Skip this shake?");
    TapNo();
    Settle();
    // Answering no must leave everything as before: the balloon at its shown height and t1 still
    // off the list.
    EXPECT_TRUE(Game().isTimeShakeBalloonVisible);
    EXPECT_FLOAT_EQ(TimeY(), GameManager::kBalloonShownY);
    EXPECT_EQ(StoredIgnoreList(), Ids{"v1"});

    Game().HideTimeShakeTicker(true);
    TapYes();
    EXPECT_FALSE(Game().isTimeShakeBalloonVisible);
    // The flag drops as soon as yes is tapped, but the id is written when the upward move ends. A
    // scene closed in between would not have stored t1.
    EXPECT_EQ(StoredIgnoreList(), Ids{"v1"}) << "only once the move has ended";
    Settle();
    EXPECT_FALSE(Game().timeShakeAvailableButton->ActiveSelf());
    EXPECT_EQ(StoredIgnoreList(), (Ids{"v1", "t1"}));

    // Closing the vote balloon as well keeps its id once.
    Game().HideVoteShakeTicker(true);
    TapYes();
    Settle();
    EXPECT_EQ(StoredIgnoreList(), (Ids{"v1", "t1"}));

    Reload();
    // The new game manager starts from the list in the preferences, and the order of the ids is
    // kept.
    EXPECT_EQ(Game().shakeIdsToIgnore, (Ids{"v1", "t1"}));
    Game().LowerVoteShakeTicker(Shake("v1", ShakeType::Question));
    EXPECT_EQ(Game().currentVoteShakeEntry->_id, "v1");
    EXPECT_FALSE(Game().isVoteShakeBalloonVisible) << "an ignored shake only becomes current";
    EXPECT_FALSE(Game().voteShakeAvailableButton->ActiveSelf());
}

TEST_F(GameObjectsTest, AShakeWithoutAnIdIsNeverStored) {
    auto noId = Shake("x", ShakeType::Question);
    // The id is optional, and resetting it makes it absent rather than empty. Nothing can be
    // stored for such a shake, neither on the offer of a vote shake nor on the confirmed close of
    // a time shake.
    noId->_id.reset();
    Game().LowerVoteShakeTicker(noId);
    Game().LowerTimeShakeTicker(noId);
    Settle();
    Game().HideTimeShakeTicker(true);
    TapYes();
    Settle();
    EXPECT_TRUE(Game().shakeIdsToIgnore.empty());
    EXPECT_EQ(StoredIgnoreList(), Ids{});
}

TEST_F(GameObjectsTest, ABalloonsClickOpensItsShakePopup) {
    Game().LowerVoteShakeTicker(Shake("v1", ShakeType::Question));
    Settle();
    // The canvas must start closed, or the check after the click would prove nothing.
    ASSERT_FALSE(Game().popupCanvas->ActiveSelf());
    Game().voteShakeButton->GetComponent<engine::ui::Button>()->Click();
    EXPECT_TRUE(Game().popupCanvas->ActiveSelf());
    EXPECT_TRUE(Game().voteShakePopup->ActiveSelf());
    EXPECT_FALSE(Game().timeShakePopup->ActiveSelf());

    // A balloon offered again answers its click once.
    Game().LowerVoteShakeTicker(Shake("v2", ShakeType::Question));
    // Both offers set up the same button. If the second one added its listener to the first, the
    // count would be 2 and one click would act twice.
    EXPECT_EQ(Game().voteShakeButton->GetComponent<engine::ui::Button>()->onClick.ListenerCount(),
              1u);
}

TEST_F(GameObjectsTest, AGuestThatAcceptsTheSignUpWarningOfflineSeesTheOfflinePopup) {
    Hold(true);
    reachability->Set(engine::NetworkReachability::NotReachable);
    // The route is noted first, so that the end of the test can show that accepting the warning
    // led nowhere.
    std::string route = RouterManager::Instance()->CurrentRoute();
    Game().ShowShakeSignUpWarning();
    // The terms were set as "Sign up to shake" and "Guests", so the warning puts its text in
    // capitals; the offline popup below shows its terms unchanged.
    EXPECT_EQ(Popup().bodyText->GetText(), "SIGN UP TO SHAKE");
    EXPECT_EQ(Popup().headerText->GetText(), "GUESTS");
    TapYes();
    // The first popup has to finish closing before the offline one can be read from the same popup
    // instance.
    Settle();
    EXPECT_EQ(Popup().bodyText->GetText(), "No connection");
    EXPECT_EQ(Popup().headerText->GetText(), "Offline");
    EXPECT_EQ(RouterManager::Instance()->CurrentRoute(), route);
    // The mark that the player was a guest is written on the way to the form, so an attempt
    // stopped offline must leave no trace of it.
    EXPECT_FALSE(prefs->HasKey(GameManager::PlayerWasGuestKey));
}

TEST_F(GameObjectsTest, AGuestThatAcceptsTheSignUpWarningOnlineGoesToTheProfileForm) {
    Hold(true);
    Game().ShowShakeSignUpWarning();
    TapYes();
    ASSERT_TRUE(RunUntil([] { return RouterManager::Instance()->IsCurrentRoute("/mainmenu"); }));
    // The last selection is the one the router has just made. The cast gives null if the route was
    // opened with parameters of another type, hence the check before they are used.
    auto parameters = std::dynamic_pointer_cast<MenuParameters>(
        RouterManager::Instance()->Selections.back().parameters);
    ASSERT_TRUE(parameters);
    EXPECT_TRUE(parameters->ShowProfileForm);
    EXPECT_EQ(prefs->GetInt(GameManager::PlayerWasGuestKey), 1);
}

TEST_F(GameObjectsTest, TheRegistrationFormIsNotOpenedOverTheMenu) {
    // The menu is marked as the open popup event, which is what keeps EnableRegistrationScreen
    // from moving on.
    PopupEventManager::Instance()->CurrentEvent = PopupEvents::MainMenu;
    std::string route = RouterManager::Instance()->CurrentRoute();
    Game().EnableRegistrationScreen();
    // The wait gives a late change of route time to happen; checked at once, the route could be
    // unchanged merely because nothing had run yet.
    runtime->RunFor(0.5);
    EXPECT_EQ(RouterManager::Instance()->CurrentRoute(), route);
    EXPECT_FALSE(prefs->HasKey(GameManager::PlayerWasGuestKey));
}

TEST_F(GameObjectsTest, TheLightningShakeIsNamedPicturedAndOutlivesTheScene) {
    auto entry = Shake("l1", ShakeType::Lightning);
    auto name = std::make_shared<Entities::Translation<Json::Text>>();
    // The translation is tied to the entry's field by name: "NameKey" with an "en" text, in the
    // language chosen in BeforeLoad, gives the label.
    name->FieldName = "NameKey";
    name->Translations.emplace();
    name->Translations->Set("en", Json::Text("Friday lightning"));
    entry->TranslationsBundle = std::make_shared<Entities::TranslationsBundle<Json::Text>>();
    entry->TranslationsBundle->Translations.emplace();
    entry->TranslationsBundle->Translations->push_back(name);
    std::string url = server.BaseUrl() + "/pictures/teams/lions.png";
    entry->ImageSponsoredUrl = url;

    auto label = [&] { return Game().serverText->GetComponent<engine::ui::Text>()->GetText(); };
    auto pictured = [&] {
        auto* loader = Game().giftIcon->FindInSubtree<ImageLoader>(true);
        return loader && loader->IsLoaded();
    };
    // No picture may be loaded beforehand, or the wait after SetLightningShake would succeed
    // without a request to the server.
    ASSERT_FALSE(pictured());
    Game().SetLightningShake(entry);
    EXPECT_EQ(GameManager::lightningShake, entry);
    EXPECT_EQ(label(), "Friday lightning");
    EXPECT_TRUE(RunUntil(pictured));

    // A null shake is no way to clear it: the known shake and its label both stay.
    Game().SetLightningShake(nullptr);
    EXPECT_EQ(GameManager::lightningShake, entry);
    EXPECT_EQ(label(), "Friday lightning");

    Reload();
    // The static pointer keeps the entry across the reload, and the new scene fills its label from
    // it without another SetLightningShake.
    EXPECT_EQ(GameManager::lightningShake, entry);
    EXPECT_EQ(label(), "Friday lightning");
}

TEST_F(GameObjectsTest, OpeningTheLightningShakeNeedsOne) {
    std::string route = RouterManager::Instance()->CurrentRoute();
    // With no shake known, the call returns false and logs the reason; the wait below shows that
    // no navigation follows later either.
    EXPECT_FALSE(Game().OpenLightningShake({}));
    EXPECT_TRUE(engine::Log::Contains("No lightning shake is known"));
    runtime->RunFor(0.5);
    EXPECT_EQ(RouterManager::Instance()->CurrentRoute(), route);

    auto entry = Shake("l1", ShakeType::Lightning);
    Game().SetLightningShake(entry);
    bool finished = false;
    EXPECT_TRUE(Game().OpenLightningShake([&] { finished = true; }));
    ASSERT_TRUE(
        RunUntil([] { return RouterManager::Instance()->IsCurrentRoute("/shake/normal"); }));
    auto parameters = std::dynamic_pointer_cast<ShakeParameters>(
        RouterManager::Instance()->Selections.back().parameters);
    ASSERT_TRUE(parameters);
    EXPECT_EQ(parameters->entry, entry);
    ASSERT_TRUE(parameters->onFinish);
    // The callback travels in the route's parameters. Calling it by hand stands for the shake
    // screen's end and shows that it is the one passed in.
    parameters->onFinish();
    EXPECT_TRUE(finished);
}

TEST_F(GameObjectsTest, TheHooksTakeTheGameManagersSessionAndTokenErrors) {
    const auto& hooks = Gateway::GatewayHooks::Current();
    // As created, before any session is handed over.
    Game().dashboard = std::make_shared<Entities::Dashboard>();
    // The player exists but has no token yet, so the hook falls back to the token of the held
    // dashboard.
    Game().dashboard->Player = std::make_shared<Entities::Player>();
    auto held = DashboardManager::CurrentDashboard();
    held->Player->TokenSession = "held-token";
    EXPECT_EQ(hooks.Token(), "held-token") << "until the game manager holds a session";
    // Both tokens are now set, and the game manager's wins over the held one.
    Game().dashboard->Player->TokenSession = "session-token";
    EXPECT_EQ(hooks.Token(), "session-token");

    // The controllers are enabled first, so that the expiry raised through the hook finds the game
    // manager ready to report it.
    Game().EnableGameControllers();
    hooks.InvokeTokenExpiration();
    EXPECT_TRUE(engine::Log::Contains("session has expired"));
}

}  // namespace
}  // namespace Vornak
