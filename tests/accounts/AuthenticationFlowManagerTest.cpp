/*
 * Checks where the authentication flow manager leads after start-up and what it hands over once a
 * player is in. Start-up tests turn on the manager's own start-up, script the session reply and
 * the network, then load the scene and see which screen was entered. The other tests mostly report
 * the version and translations steps as ended and call FinishAuthentication themselves. Results
 * are read from the recording game and guide, the preferences, the router and the log, the last
 * also standing for popups this scene does not have. Time passes only on the manual clock, through
 * Settle.
 */
#include "accounts/AuthenticationFlowManager.h"

#include <gtest/gtest.h>

#include "AuthFlowFixture.h"
#include "accounts/AuthenticationWindow.h"
#include "backend/support/BuildSettings.h"
#include "engine/Log.h"
#include "engine/ui/Group.h"
#include "engine/ui/Rect.h"
#include "shell/core/ConciergeContent.h"
#include "shell/core/Routes.h"

namespace Vornak {
namespace {

using AccountsTests::AuthFlowFixture;
using AccountsTests::FakeAuthRequests;
using Entities::Enums::LoginStatusType;

// What the hand-over asks of the game manager.
class RecordingGame : public GameFace {
public:
    void RestartCountdown() override {}
    bool isOnline() const override { return true; }
    void CreateConciergeMessage(std::shared_ptr<ConciergeContent>, std::string) override {}
    void LowerUpdateHomeTicker() override {}
    void ClearAndUpdateHome() override {}
    // Returns what SetSessionDashboard stored, so the manager reads back the dashboard it handed
    // over.
    std::shared_ptr<Entities::Dashboard> HeldDashboard() override { return dashboard; }
    void SetSessionDashboard(std::shared_ptr<Entities::Dashboard> d) override { dashboard = d; }
    void SetToken(std::string t) override { token = t; }
    void SetupPlayerNotifications(
        std::vector<std::shared_ptr<Entities::Abstraction::Notification>> list) override {
        notifications = static_cast<int>(list.size());
    }
    void EnableGameControllers() override { ++enabled; }
    void HideUpdateHomeButton() override { ++homeButtonHidden; }

    std::shared_ptr<Entities::Dashboard> dashboard;
    std::string token;
    // Starts at -1 to tell a call with an empty list, which gives 0, from no call.
    int notifications = -1;
    int enabled = 0;
    int homeButtonHidden = 0;
};

// A guide that keeps the speeches it was shown.
class SpeechGuide : public AccountsTests::CountingGuide {
public:
    void ShowSpeech(std::shared_ptr<ConciergeSpeech> speech) override {
        speeches.push_back(speech->Speech);
    }
    std::vector<std::string> speeches;
};

// The token and the password are given recognisable values so that later tests can search the
// stored text and the log for them.
std::shared_ptr<Entities::Dashboard> Dashboard(bool guest, const std::string& token) {
    auto dashboard = std::make_shared<Entities::Dashboard>();
    dashboard->_id = "dash-1";
    dashboard->Version = 7;
    dashboard->Player = std::make_shared<Entities::Player>();
    dashboard->Player->IsRegistered = !guest;
    dashboard->Player->TokenSession = token;
    dashboard->Player->Password = "hunter2-secret";
    // With a range set, the age question does not come up for a guest; a test that wants it
    // possible clears this field.
    dashboard->Player->OlderThan18 = Entities::Enums::OlderThan18::MoreOr18;
    return dashboard;
}

class AuthenticationFlowManagerTest : public AuthFlowFixture {
protected:
    void SetUp() override {
        AuthFlowFixture::SetUp();
        AppState::Get().faces.game = [this] { return &game; };
        // Replaces the guide set by the base SetUp, so welcomes and speeches are both recorded on
        // speechGuide.
        AppState::Get().faces.guide = [this] { return &speechGuide; };
        // Several tests ask whether a line was logged, and a line left by an earlier test in the
        // same process would answer for them.
        engine::Log::ClearRing();
    }
    // Changes one value on a copy of the current settings, so the others stay as they are. Tests
    // call it before loading the scene, since the manager starts there.
    void OwnStartup() {
        BuildSettingsValues values = BuildSettings::Get();
        values.AuthenticationStartup = true;
        BuildSettings::Set(values);
    }
    // Writes the session under the same key that FinishAuthentication fills, as if an earlier run
    // had left it on the device.
    void Store(const std::shared_ptr<Entities::Dashboard>& dashboard) {
        prefs->SetString("serializedDashboard", Entities::SerializeDashboardForStorage(*dashboard));
    }
    void LoadFlow() { Load({"/auth/mainlogin", Routes::NoInternet, Routes::OfflineScreen}); }
    // Lets the given game time pass: the condition is never true, so the whole span runs.
    void Settle(double seconds = 2) {
        RunUntil([] { return false; }, seconds);
    }

    RecordingGame game;
    SpeechGuide speechGuide;
};

// None is for rows where no session check should be made. SuccessWithout is a successful reply
// whose dashboard is null.
enum class Reply { None, SuccessWithDashboard, SuccessWithout, MustRegister, Disconnected, Error };
enum class Outcome { Home, NoInternet, InitialRoute, Expired, OfflinePopup };
struct StartupCase {
    const char* name;
    bool stored;
    bool reachable;
    Reply reply;
    Outcome expected;
};

class OwnStartupDecision : public AuthenticationFlowManagerTest,
                           public ::testing::WithParamInterface<StartupCase> {};

// Everything is scripted before LoadFlow, because the manager's start-up runs as the scene loads
// and settles.
TEST_P(OwnStartupDecision, FollowsTheStoredSessionAndTheNetwork) {
    const StartupCase& c = GetParam();
    OwnStartup();
    SetReachable(c.reachable);
    if (c.stored) Store(Dashboard(true, "stored-token"));
    if (c.reply == Reply::Error) requests->sessionError = "HTTP/1.1 500 Internal Server Error";
    if (c.reply != Reply::None && c.reply != Reply::Error) {
        requests->session = std::make_shared<AuthenticationPackage>();
        requests->session->statusType =
            c.reply == Reply::MustRegister   ? LoginStatusType::MustRegister
            : c.reply == Reply::Disconnected ? LoginStatusType::Disconnected
                                             : LoginStatusType::Success;
        // Carries another token than the stored one, so the token given to the game shows which of
        // the two dashboards was used.
        if (c.reply == Reply::SuccessWithDashboard)
            requests->session->dashboard = Dashboard(true, "fresh-token");
    }
    LoadFlow();
    Settle();

    // Asks only whether home was entered at all, while the other screens must be entered exactly
    // once or not at all.
    EXPECT_EQ(Entered("/home") > 0, c.expected == Outcome::Home);
    EXPECT_EQ(Entered(Routes::NoInternet), c.expected == Outcome::NoInternet ? 1 : 0);
    EXPECT_EQ(Entered("/auth/mainlogin"), c.expected == Outcome::InitialRoute ? 1 : 0);
    // The scene has no popup to look at, so the expired and the failed check are told apart by the
    // lines they log.
    EXPECT_EQ(engine::Log::Contains("The session is over"), c.expected == Outcome::Expired);
    EXPECT_EQ(engine::Log::Contains("The session check failed, and there is no popup"),
              c.expected == Outcome::OfflinePopup);
    // A check needs both a stored token and a network: a new device has nothing to check, and a
    // stored session offline goes home unchecked.
    EXPECT_EQ(requests->sessionChecks, c.stored && c.reachable ? 1 : 0);
    if (c.stored && c.reachable) EXPECT_EQ(requests->checkedToken, "stored-token");
    // Nothing here removes the stored session: only the expiry popup's OK does.
    EXPECT_EQ(prefs->HasKey("serializedDashboard"), c.stored || c.expected == Outcome::Home);
    // Only a successful reply with a dashboard changes the token. For StoredOffline and
    // StoredSuccessWithoutDashboard the game gets the stored one.
    if (c.expected == Outcome::Home)
        EXPECT_EQ(game.token,
                  c.reply == Reply::SuccessWithDashboard ? "fresh-token" : "stored-token");
    // The main login asks for a stored language: it is there before it opens.
    if (c.expected == Outcome::InitialRoute) EXPECT_TRUE(prefs->HasKey("language"));
}

// StoredMustRegister and StoredRequestError differ only in the reply: the first is an answer that
// ends the session, the second is no answer at all.
INSTANTIATE_TEST_SUITE_P(
    Rows, OwnStartupDecision,
    ::testing::Values(
        StartupCase{"NewDeviceOnline", false, true, Reply::None, Outcome::InitialRoute},
        StartupCase{"NewDeviceOfflineColdStart", false, false, Reply::None, Outcome::NoInternet},
        StartupCase{"StoredOffline", true, false, Reply::None, Outcome::Home},
        StartupCase{"StoredSuccess", true, true, Reply::SuccessWithDashboard, Outcome::Home},
        StartupCase{"StoredSuccessWithoutDashboard", true, true, Reply::SuccessWithout,
                    Outcome::Home},
        StartupCase{"StoredMustRegister", true, true, Reply::MustRegister, Outcome::Expired},
        StartupCase{"StoredDisconnected", true, true, Reply::Disconnected, Outcome::Expired},
        // A failed request is not an expiry: the stored session is kept.
        StartupCase{"StoredRequestError", true, true, Reply::Error, Outcome::OfflinePopup}),
    [](const auto& info) { return std::string(info.param.name); });

class VersionFailure : public AuthenticationFlowManagerTest,
                       public ::testing::WithParamInterface<FakeAuthRequests::Version> {};

// A stored session is in place, so the zero session checks below come from the version step
// stopping the flow and not from having nothing to check.
TEST_P(VersionFailure, KeepsTheStoredSessionAndAsksNothingMore) {
    {
        const auto version = GetParam();
        OwnStartup();
        Store(Dashboard(true, "stored-token"));
        requests->version = version;
        LoadFlow();
        Settle();
        // No back-end address (or a build that may not run): nothing is asked of it.
        EXPECT_EQ(requests->dictionaries, 0);
        EXPECT_EQ(requests->sessionChecks, 0);
        EXPECT_EQ(Entered("/home"), 0);
        EXPECT_TRUE(prefs->HasKey("serializedDashboard"));
        EXPECT_FALSE(engine::Log::Contains("The session is over"));
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionFailure,
                         ::testing::Values(FakeAuthRequests::Version::Fails,
                                           FakeAuthRequests::Version::NotReleased));

TEST_F(AuthenticationFlowManagerTest, TheShellsStartupIsTheEntryByDefault) {
    // Offline with nothing stored, the manager's own start-up would open the no-internet screen,
    // as the NewDeviceOfflineColdStart row shows; its staying closed means that start-up did not
    // run.
    SetReachable(false);
    LoadFlow();
    Settle();
    EXPECT_EQ(requests->pointers, 0);
    EXPECT_EQ(Entered(Routes::NoInternet), 0);
    EXPECT_FALSE(manager->CanChangeWindow());
}

TEST_F(AuthenticationFlowManagerTest, FinishingStoresTheSessionWithoutThePassword) {
    LoadFlow();
    // Both start-up steps are reported as ended by hand, since the manager's own start-up is off
    // in this test.
    manager->VersionStepEnded();
    manager->TranslationsStepEnded();
    auto dashboard = Dashboard(false, "session-token-123");
    manager->FinishAuthentication(dashboard);
    Settle();

    const std::string stored = prefs->GetString("serializedDashboard");
    EXPECT_NE(stored.find("session-token-123"), std::string::npos);
    EXPECT_EQ(stored.find("hunter2-secret"), std::string::npos);
    EXPECT_EQ(prefs->GetString("dashboardId"), "dash-1");
    EXPECT_EQ(game.token, "session-token-123");
    // Compares pointers: the game must hold the very object passed in. The current dashboard is
    // compared by its id only.
    EXPECT_EQ(game.dashboard, dashboard);
    ASSERT_TRUE(DashboardManager::CurrentDashboard());
    EXPECT_EQ(DashboardManager::CurrentDashboard()->_id, "dash-1");
    EXPECT_EQ(game.enabled, 1);
    EXPECT_EQ(game.homeButtonHidden, 1);
    EXPECT_TRUE(router->IsCurrentRoute("/home"));
    EXPECT_TRUE(manager->BackgroundIsHidden());
    EXPECT_FALSE(manager->WindowChangePending());
    // The token belongs in the preferences but not in the log, so every recent line is searched
    // for it as well as for the password.
    for (const auto& line : engine::Log::Recent()) {
        EXPECT_EQ(line.text.find("hunter2-secret"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("session-token-123"), std::string::npos) << line.text;
    }
}

TEST_F(AuthenticationFlowManagerTest, ASessionCheckErrorNeverLogsTheToken) {
    OwnStartup();
    // Contains a slash and a plus sign, which URL encoding turns into %2F and %2B. The token can
    // thus appear in a log line in two spellings, and both are looked for.
    Store(Dashboard(true, "tok/en+secret"));
    requests->sessionError = "Network Error: http://127.0.0.1/api/auth/7/tok%2Fen%2Bsecret | 500";
    LoadFlow();
    Settle();
    // The failure must have been logged, or the absence of the token would prove nothing.
    ASSERT_TRUE(engine::Log::Contains("The session check failed"));
    EXPECT_FALSE(engine::Log::Contains("tok/en+secret"));
    EXPECT_FALSE(engine::Log::Contains("tok%2Fen%2Bsecret"));
}

TEST_F(AuthenticationFlowManagerTest, OfflineEntryStopsBeforeTheWelcomes) {
    LoadFlow();
    manager->VersionStepEnded();
    manager->TranslationsStepEnded();
    // This value brings up the welcome for a registered guest in the PlayerWasGuest cases; here it
    // must still be 2 afterwards.
    prefs->SetInt("PlayerWasGuest", 2);
    SetReachable(false);
    auto guest = Dashboard(true, "t");
    // Without a range an online guest would be asked for the age, so being offline has to stop
    // that path too.
    guest->Player->OlderThan18 = Entities::Enums::OlderThan18::Empty;
    manager->FinishAuthentication(guest);
    Settle();
    EXPECT_EQ(game.enabled, 1);
    EXPECT_EQ(speechGuide.welcomes, 0);
    EXPECT_TRUE(speechGuide.speeches.empty());
    EXPECT_EQ(prefs->GetInt("PlayerWasGuest"), 2);
}

// shown says whether the speech is expected, and after is the preference's value at the end, with
// 0 again meaning absent.
struct GuestCase {
    int stored;  // 0: absent
    bool shown;
    int after;
};

class PlayerWasGuest : public AuthenticationFlowManagerTest,
                       public ::testing::WithParamInterface<GuestCase> {};

TEST_P(PlayerWasGuest, TheRegisteredGuestWelcomeShowsOnlyFromTwo) {
    {
        const GuestCase& c = GetParam();
        // Gives the term a known text, so the speech can be recognised by its wording.
        TestTerms::SetEnglish({{"UserRegisteredFromGuest", "Welcome aboard"}});
        if (c.stored) prefs->SetInt("PlayerWasGuest", c.stored);
        LoadFlow();
        manager->VersionStepEnded();
        manager->TranslationsStepEnded();
        manager->FinishAuthentication(Dashboard(false, "t"));
        Settle();
        EXPECT_EQ(speechGuide.speeches.size(), c.shown ? 1u : 0u);
        if (c.shown) EXPECT_EQ(speechGuide.speeches[0], "Welcome aboard");
        EXPECT_EQ(prefs->HasKey("PlayerWasGuest") ? prefs->GetInt("PlayerWasGuest") : 0, c.after);
    }
}

// Only 2 shows the speech, and it moves on to 3, which shows nothing. A second sign-in therefore
// does not repeat the welcome, while 0 and 1 are left as they were.
INSTANTIATE_TEST_SUITE_P(Values, PlayerWasGuest,
                         ::testing::Values(GuestCase{0, false, 0}, GuestCase{1, false, 1},
                                           GuestCase{2, true, 3}, GuestCase{3, false, 3}));

TEST_F(AuthenticationFlowManagerTest, AWindowAfterSignInBringsTheContentBackFirst) {
    Load({"/auth/mainlogin"}, [this](engine::Scene& s, RouterManager&) {
        engine::Node& content = s.Add("Content");
        engine::ui::RectOf(content).extraSize = {0, 0};
        // Load sets the manager member before it calls this function, so it can be used here.
        manager->ContentCanvas = &content.AddComponent<engine::ui::Group>();
    });
    manager->VersionStepEnded();
    manager->TranslationsStepEnded();
    manager->FinishAuthentication(Dashboard(false, "t"));
    Settle();
    ASSERT_TRUE(manager->BackgroundIsHidden());
    ASSERT_TRUE(manager->ChangeCurrentWindow("/auth/mainlogin"));
    // A single step begins the slide but is far too short to end it, which makes the state in
    // between visible.
    runtime->Step();
    // The window waits for the slide back.
    EXPECT_EQ(Entered("/auth/mainlogin"), 0);
    // The content still lies more than 900 units to the left, which is why the window has not been
    // entered yet.
    EXPECT_LT(engine::ui::RectOf(manager->ContentCanvas->GetNode()).anchorOffset.x, -900);
    Settle(1);
    EXPECT_EQ(Entered("/auth/mainlogin"), 1);
    EXPECT_FALSE(manager->BackgroundIsHidden());
    EXPECT_EQ(engine::ui::RectOf(manager->ContentCanvas->GetNode()).anchorOffset.x, 0);
    EXPECT_TRUE(manager->ContentCanvas->interactable);
}

// A window on the framework's base: its entry reports to the flow manager.
class PlainWindow : public AuthenticationWindowController {
public:
    PlainWindow() : AuthenticationWindowController(AuthenticationWindowType::Login) {}
};

// A window entered while the windows fade away after sign-in keeps its input
// and stays in view, whether the flow manager or the router opened it.
TEST_F(AuthenticationFlowManagerTest, AWindowEnteredDuringTheHideAfterSignInKeepsItsInput) {
    // Both ways in are tried in one fixture; each pass loads a new scene, with its own manager,
    // router and window.
    for (bool throughTheManager : {true, false}) {
        SCOPED_TRACE(throughTheManager);
        engine::ui::Group* background = nullptr;
        Load({}, [&](engine::Scene& s, RouterManager& r) {
            engine::Node& back = s.Add("Background");
            engine::ui::RectOf(back).extraSize = {0, 0};
            background = &back.AddComponent<engine::ui::Group>();
            manager->DefaultBackground = background;
            engine::Node& content = s.Add("Content");
            engine::ui::RectOf(content).extraSize = {0, 0};
            manager->ContentCanvas = &content.AddComponent<engine::ui::Group>();
            auto& window = content.AddChild("Login").AddComponent<PlainWindow>();
            r.Register(Routes::Login, engine::Ref<IRouteable>(&window));
        });
        manager->VersionStepEnded();
        manager->TranslationsStepEnded();
        // The recording game outlives the scene, so its count carries over from the first pass and
        // has to be compared with the value before this sign-in.
        const int enabledBefore = game.enabled;
        manager->FinishAuthentication(Dashboard(false, "t"));
        // Short enough to land in the middle of the fade. The check that follows stops the test if
        // the background has already gone, as the window would then no longer be entered during
        // the hide.
        Settle(0.2);
        ASSERT_GT(background->alpha, 0.f) << "still fading";
        if (throughTheManager)
            ASSERT_TRUE(manager->ChangeCurrentWindow(Routes::Login));
        else
            router->GoTo(Routes::Login);
        // Runs well past the end of the fade, so a hide that was not called off would show up in
        // the position, input and alpha below.
        Settle();
        EXPECT_TRUE(router->IsCurrentRoute(Routes::Login));
        EXPECT_TRUE(manager->ContentCanvas->interactable);
        EXPECT_EQ(engine::ui::RectOf(manager->ContentCanvas->GetNode()).anchorOffset.x, 0);
        EXPECT_FALSE(manager->BackgroundIsHidden());
        EXPECT_EQ(background->alpha, 1.f);
        // The app was still entered.
        EXPECT_EQ(game.enabled, enabledBefore + 1);
    }
}

}  // namespace
}  // namespace Vornak
