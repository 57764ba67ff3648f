/*
 * Runs the start-up of the "Main" scene against a local back end and checks where each kind of
 * player ends up, what the preferences hold afterwards and which requests were sent. A case
 * arranges stored data, server replies or reachability, launches the scene and runs frames until a
 * screen, a popup or the offline route shows the outcome. The screens after the start-up are
 * recorders that append to a list owned by the fixture. Application state and current services are
 * shared by the process, so looped cases rebuild everything through Reset between rounds.
 */
#include "shell/startup/DashboardLoader.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/entities/AuthenticationPackage.h"
#include "backend/support/BuildSettings.h"
#include "devserver/DevServer.h"
#include "engine/DeviceFake.h"
#include "engine/Log.h"
#include "engine/PreferencesMemory.h"
#include "engine/Runtime.h"
#include "engine/net/Reachability.h"
#include "engine/net/WebRequest.h"
#include "feed/ShakeParameters.h"
#include "scenes/PopupScene.h"
#include "scenes/RunFrames.h"
#include "scenes/Scenes.h"
#include "scenes/StartupScreens.h"
#include "scenes/Wiring.h"
#include "scenes/startup/LocalBackEnd.h"
#include "shell/core/AppState.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/RouteParameters.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/game/GameManager.h"
#include "shell/services/GeneralPopupSingleton.h"
#include "shell/services/LanguageManager.h"
#include "shell/services/TestServices.h"
#include "shell/startup/StartupPopups.h"
#include "shell/startup/StartupRequests.h"

namespace Vornak {
namespace {

namespace E = Entities;
using engine::NetworkReachability;

// An empty component that gives a test something in the scene to start a routine on.
class RoutineHost : public engine::Component {};

// Reachable unless the test's answer says otherwise at the moment of the probe.
class ScriptedReachability final : public engine::Reachability {
public:
    // Cases replace this through the fixture's reach, even in the middle of a run. It must hold a
    // callable, since Probe calls it without a check.
    std::function<bool()> reachable = [] { return true; };
    NetworkReachability Probe() override {
        return reachable() ? NetworkReachability::ReachableViaLocalAreaNetwork
                           : NetworkReachability::NotReachable;
    }
};

// Stands where a later screen will: records each entry, with what the session
// looked like at that moment.
class RecordingScreen : public engine::Component, public IRouteable {
public:
    struct Entry {
        std::string route;
        RouteArgs parameters;
        // Also false when there is no GameManager at the moment of entry.
        bool controllersEnabled = false;
    };
    std::string route;
    // Borrowed from the fixture and read unchecked in Enter, so it is set as soon as the component
    // is added. TearDown drops the runtime, and this screen with it, while the list still exists.
    std::vector<Entry>* entries = nullptr;

    bool IsEntryValid() override { return true; }
    void OnLeaving() override {}
    // Continues at once, so leaving a recording screen adds no wait and a test can look at the
    // next route without running frames.
    void Leave(std::function<void()> onLeave) override { onLeave(); }
    void OnEntering() override {}
    void Enter(RouteArgs obj) override {
        GameManager* game = GameManager::Instance();
        // The arguments are kept in the entry, so a test can inspect them later and call the
        // callbacks they carry.
        entries->push_back({route, std::move(obj), game && game->ControllersEnabled()});
    }
    void OnEnter() override {}
};

// "Main" with its start-up screens, popups and router against the local back
// end; the screens after the start-up are recording ones.
class DashboardLoaderTest : public ::testing::Test {
public:  // the cases' arrangements reach the fixture
    // Prepares the session without starting it: the scene is registered here but loaded by Launch,
    // which leaves a case time to change preferences, device and server replies. Preferences,
    // reachability and back end are installed before the runtime exists, so the components find
    // them from their first frame.
    void SetUp() override {
        AppState::Reset();
        device = std::make_shared<engine::DeviceFake>("Pixel Test", "device-42",
                                                      engine::SystemLanguage::English);
        prefs = TestServices::Install(device);
        reach = std::make_shared<ScriptedReachability>();
        engine::Reachability::SetCurrent(reach);
        server = SceneTests::StartLocalBackEnd(popups);
        ASSERT_TRUE(server);
        runtime = std::make_unique<engine::Runtime>();
        runtime->Scenes().Register(Scenes::kMain, [this](engine::Scene& s) {
            Scenes::AddStartupServices(s);
            auto& screens = s.Add("Screens");
            Scenes::AddStartupScreens(screens);
            Scenes::BuildPopups(s);
            auto& router = s.Add("RouterManager").AddComponent<RouterManager>();
            Scenes::RegisterRoutes(router, screens);
            // Comes after RegisterRoutes, because the assignment into AvailableRoutes replaces an
            // earlier entry of the same name. In the other order the recorders could be the ones
            // replaced.
            AddRecordingScreens(router, screens);
            Scenes::FillGatewayHooks();
            Scenes::FillFaces();
        });
    }
    // The listeners go first, since a case may have added one that captures its own locals by
    // reference. The runtime goes before the server, so no component is left running when the back
    // end stops. The process-wide overrides are cleared last.
    void TearDown() override {
        DashboardManager::OnDashboardSet().RemoveAll();
        runtime.reset();
        server.reset();
        StartupPopups::SetOverride({});
        StartupRequests::SetCurrent(nullptr);
        AppState::Reset();
    }
    // Gives each round of a looped test a new device, back end and runtime. The lists are cleared
    // between the two halves: after TearDown, when the old scene can no longer add to them, and
    // before SetUp, which hands popups to the new back end.
    void Reset() {
        TearDown();
        entered.clear();
        popups.clear();
        SetUp();
    }

    void Launch() { runtime->Scenes().Load(Scenes::kMain); }
    // The router and the later screens only, on a back end already known.
    void LaunchWithoutStartup() {
        // This scene has no start-up services to settle the address of the back end, so it is set
        // by hand before the first session request.
        ASSERT_TRUE(StartupRequests::Current().SetUrlBase(server->BaseUrl()));
        runtime->Scenes().Register("Bare", [this](engine::Scene& s) {
            auto& screens = s.Add("Screens");
            AddRecordingScreens(s.Add("RouterManager").AddComponent<RouterManager>(), screens);
            Scenes::FillGatewayHooks();
            Scenes::FillFaces();
        });
        runtime->Scenes().Load("Bare");
        runtime->Step();
    }
    // Adds a recorder for each of the five routes and points the router at it. All of them share
    // the fixture's list, so the order of entries is the order in which screens were opened.
    void AddRecordingScreens(RouterManager& router, engine::Node& screens) {
        for (const char* route :
             {Routes::Shake, Routes::SetupName, Routes::Login, Routes::Language, Routes::Home}) {
            auto& screen = screens.AddChild(route).AddComponent<RecordingScreen>();
            screen.route = route;
            screen.entries = &entered;
            router.AvailableRoutes[route] = engine::Ref<IRouteable>(&screen);
        }
    }
    // The limit is in game seconds, not real time. A false result means the condition was not met
    // within it, so callers assert on the result.
    bool RunUntil(const std::function<bool()>& done, double gameSeconds = 30) {
        return SceneTests::RunUntil(*runtime, done, gameSeconds);
    }
    // Until the session has gone somewhere: a later screen, a popup or "/offline".
    bool RunToOutcome() {
        // Needs the scene from Launch: the bare scene builds no popups, and PopupOpen dereferences
        // the popup instance.
        return RunUntil([this] {
            return !entered.empty() || !popups.empty() || PopupOpen() || OnRoute("/offline");
        });
    }
    bool OnRoute(const char* route) { return RouterManager::Instance()->IsCurrentRoute(route); }
    GeneralPopupSingleton& Popup() { return *GeneralPopupSingleton::Instance(); }
    bool PopupOpen() { return Popup().isPopupOpen; }
    std::string Body() { return Popup().bodyText->GetText(); }
    std::string Header() { return Popup().headerText->GetText(); }
    // Calls the handler directly instead of tapping, then runs 0.35 s so that the popup has closed
    // and the action behind the button has had frames to run.
    void Yes() {
        Popup().OnYesClick();
        runtime->RunFor(0.35);
    }
    std::string LastRoute() { return entered.empty() ? "" : entered.back().route; }
    template <class T>
    std::shared_ptr<T> LastParameters() {
        // Null has two causes, no screen entered yet or parameters of another type, so callers
        // assert before they use it.
        return entered.empty() ? nullptr : std::dynamic_pointer_cast<T>(entered.back().parameters);
    }
    int Requested(const std::string& path) {
        int n = 0;
        // The path must match in full: "/api/auth/" does not count a request to "/api/auth/1/abc".
        for (auto& r : server->Requests()) n += r.path == path;
        return n;
    }
    std::optional<devserver::RecordedRequest> LastRequest(const std::string& path) {
        // Holds a copy of the latest match, so the result does not depend on the server's list.
        // Empty means the path was never requested.
        std::optional<devserver::RecordedRequest> last;
        for (auto& r : server->Requests())
            if (r.path == path) last = r;
        return last;
    }
    GameManager& Game() { return *GameManager::Instance(); }

    // A player on the back end: a guest, or registered with an e-mail.
    E::Ptr<E::Dashboard> NewPlayer(const std::string& email = "") {
        httplib::Client client("127.0.0.1", server->Port());
        std::string body = R"({"email":")" + email + R"(","password":")" +
                           (email.empty() ? "" : "secret") + R"(","userName":""})";
        auto res = client.Post("/api/login/signup", body, "application/json");
        if (!res || res->status != 200) return nullptr;
        auto dashboard = Json::Read<E::Ptr<E::Dashboard>>(res->body);
        return dashboard ? *dashboard : nullptr;
    }
    bool PostAs(const E::Dashboard& player, const std::string& path, const std::string& body) {
        httplib::Client client("127.0.0.1", server->Port());
        auto res =
            client.Post(path, {{"Authorization", TokenOf(player)}}, body, "application/json");
        return res && res->status == 200;
    }
    // Falls back to an empty string when the dashboard has no player or the player has no token.
    static std::string TokenOf(const E::Dashboard& d) {
        return d.Player ? d.Player->TokenSession.value_or("") : "";
    }
    // The device's stored session, as a hand-over leaves it.
    void Store(const E::Dashboard& dashboard) {
        prefs->SetString("serializedDashboard", E::SerializeDashboardForStorage(dashboard));
        prefs->SetString("Token", TokenOf(dashboard));
        prefs->SetString("dashboardId", dashboard._id.value_or(""));
    }
    E::Ptr<E::Dashboard> StoredDashboard() {
        auto read = Json::Read<E::Ptr<E::Dashboard>>(prefs->GetString("serializedDashboard"));
        return read ? *read : nullptr;
    }
    // The token must not be empty, because find would then match in each line and fail the check.
    // Looking for the quoted field name as well catches a serialized player that carries some
    // other token.
    void ExpectNoSecretLogged(const std::string& token) {
        for (const auto& line : engine::Log::Recent()) {
            EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find("\"TokenSession\""), std::string::npos) << line.text;
        }
    }

    std::shared_ptr<engine::DeviceFake> device;
    std::shared_ptr<engine::PreferencesMemory> prefs;
    // The same object that is installed as the current reachability, so swapping its function
    // takes effect at the next probe.
    std::shared_ptr<ScriptedReachability> reach;
    std::unique_ptr<devserver::DevServer> server;
    std::unique_ptr<engine::Runtime> runtime;
    // Names of the start-up popups, such as "offline". These are separate from the general popup,
    // which PopupOpen watches.
    std::vector<std::string> popups;
    std::vector<RecordingScreen::Entry> entered;
};

// A stored guest session against every kind of session-check reply.
TEST_F(DashboardLoaderTest, StoredSessionByCheckReply) {
    // Resumed ends on the shake screen, Expired in the general popup, OfflinePopup in a recorded
    // start-up popup and OfflineScreen on the "/offline" route.
    enum class Outcome { Resumed, Expired, OfflinePopup, OfflineScreen };
    struct Case {
        const char* name;
        // Arranges the back end for the stored player; returns false when it could not.
        std::function<void(DashboardLoaderTest&, const E::Dashboard&)> arrange;
        bool emailConfirmed;
        Outcome outcome;
        bool storedDashboardHandedOver = false;  // the reply had none
        int notificationsHandedOver = 0;
    };
    const std::string checkPath = "/api/auth/";
    // Makes an arrangement that answers the next session check with the given body. FailNext with
    // status 200 is no failure here but a canned reply. The body is captured by value, because the
    // returned function outlives this call.
    auto reply = [](const std::string& body) {
        return [body](DashboardLoaderTest& t, const E::Dashboard&) {
            t.server->FailNext(200, body, "/api/auth/");
        };
    };
    // One entry, so a hand-over of the stored list (1) can be told from the back end's own list
    // (6) and from none (0).
    const std::string storedList =
        R"([{"$type":"NotificationNormal","NotificationType":2,"_id":"kept"}])";
    Case cases[] = {
        {"success", [](auto&, auto&) {}, false, Outcome::Resumed, false, 6},
        {"success without a dashboard: the stored one",
         reply(R"({"statusType":2,"dashboard":null,"notifications":[]})"), false, Outcome::Resumed,
         true, 0},
        {"success without notifications: the stored list",
         [&](DashboardLoaderTest& t, const E::Dashboard& d) {
             t.prefs->SetString("serializedNotifications", storedList);
             reply(R"({"statusType":2,"dashboard":null})")(t, d);
         },
         false, Outcome::Resumed, true, 1},
        {"success without notifications, none stored",
         reply(R"({"statusType":2,"dashboard":null})"), false, Outcome::Resumed, true, 0},
        {"disconnected, guest", reply(R"({"statusType":1})"), false, Outcome::Expired},
        {"disconnected, e-mail confirmed", reply(R"({"statusType":1})"), true, Outcome::Expired},
        {"must register",
         [](DashboardLoaderTest& t, const E::Dashboard& d) {
             ASSERT_TRUE(t.server->RequireRegistration(TokenOf(d)));
         },
         false, Outcome::Expired},
        {"token expired, e-mail confirmed",
         [](DashboardLoaderTest& t, const E::Dashboard& d) {
             ASSERT_TRUE(t.server->ExpireSession(TokenOf(d)));
         },
         true, Outcome::Expired},
        {"server error echoing the address",
         [](DashboardLoaderTest& t, const E::Dashboard& d) {
             // The body repeats the request address, token included, so the log check further down
             // fails if the loader writes the reply text to the log.
             t.server->FailNext(404, "Cannot GET /api/auth/1/" + TokenOf(d), "/api/auth/");
         },
         true, Outcome::OfflinePopup},
        {"unreadable reply",
         [](DashboardLoaderTest& t, const E::Dashboard&) { t.server->MalformedNext("/api/auth/"); },
         false, Outcome::OfflinePopup},
        {"empty reply", reply(""), false, Outcome::OfflinePopup},
        {"offline once the loader runs",
         [](DashboardLoaderTest& t, const E::Dashboard&) {
             // The network is there until the loader logs its entry and gone from then on, so the
             // steps before it pass and the loader itself is the one to meet the loss.
             t.reach->reachable = [] { return !engine::Log::Contains("Session loader entered."); };
         },
         false, Outcome::OfflineScreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        auto player = NewPlayer();
        ASSERT_TRUE(player);
        const std::string token = TokenOf(*player);
        // The copy shares its Player pointer with the original, so the player is cloned before
        // EmailConfirmed is changed. Without the clone the change would reach the reference object
        // that the later checks compare against.
        E::Dashboard stored = *player;
        stored.Player = std::make_shared<E::Player>(*player->Player);
        stored.Player->EmailConfirmed = c.emailConfirmed;
        stored.Version = 1;
        Store(stored);
        // Kept as text, so the checks below can show that the stored session was left exactly as
        // it was.
        const std::string storedText = prefs->GetString("serializedDashboard");
        c.arrange(*this, *player);
        Launch();
        ASSERT_TRUE(RunToOutcome());
        // The address is the stored version followed by the token: version 1 gives "/api/auth/1/"
        // and then the token.
        auto check = LastRequest(checkPath + "1/" + token);
        if (c.outcome == Outcome::OfflineScreen) {
            EXPECT_FALSE(check) << "nothing is sent while offline";
        } else {
            ASSERT_TRUE(check) << "checked with the stored version and token";
            // The token travels in the path, so no Authorization header is expected on this
            // request.
            EXPECT_FALSE(check->authorization);
        }
        ExpectNoSecretLogged(token);

        switch (c.outcome) {
            case Outcome::Resumed: {
                EXPECT_TRUE(popups.empty());
                EXPECT_FALSE(PopupOpen());
                ASSERT_EQ(LastRoute(), Routes::Shake);
                auto held = DashboardManager::CurrentDashboard();
                ASSERT_TRUE(held);
                EXPECT_EQ(held->_id, player->_id);
                // Shows which copy was handed over: 1 is the version written into the stored one,
                // otherwise the version the back end gave at sign-up is expected.
                EXPECT_EQ(held->Version, c.storedDashboardHandedOver ? 1 : player->Version);
                // Compares pointers: both managers must hold the same object, not two equal
                // copies.
                EXPECT_EQ(Game().dashboard, held);
                EXPECT_EQ(Game().playerNotifications.size(),
                          static_cast<std::size_t>(c.notificationsHandedOver));
                EXPECT_EQ(Game().Token(), token);
                break;
            }
            case Outcome::Expired: {
                EXPECT_TRUE(popups.empty());
                ASSERT_TRUE(PopupOpen());
                EXPECT_TRUE(entered.empty());
                EXPECT_EQ(Header(), LanguageManager::GetLocalTranslation("SectionExpiredHeader"));
                EXPECT_EQ(Body(),
                          LanguageManager::GetLocalTranslation(
                              c.emailConfirmed ? "SectionExpiredBody" : "GuestSessionExpiredBody"));
                EXPECT_NE(Header(), "SectionExpiredHeader") << "a built-in text";
                // Showing the popup changes nothing by itself; the stored session must stay until
                // the button is pressed.
                EXPECT_EQ(prefs->GetString("serializedDashboard"), storedText) << "until yes";
                Yes();
                // A confirmed e-mail leads to the login screen and keeps the guest count at the 1
                // from NewPlayer. A guest has nothing to log in with, so a second guest is created
                // and its dashboard replaces the stored one.
                if (c.emailConfirmed) {
                    ASSERT_EQ(LastRoute(), Routes::Login);
                    auto login = LastParameters<LoginScreenParameters>();
                    ASSERT_TRUE(login);
                    EXPECT_TRUE(login->ShowGuestButton);
                    EXPECT_FALSE(login->ShowExit);
                    EXPECT_TRUE(server->GuestsCreated().size() == 1u) << "no new guest";
                } else {
                    // Creating the guest needs a round trip to the back end, so this branch waits,
                    // while the login screen is already open when Yes returns.
                    ASSERT_TRUE(RunUntil([this] { return !entered.empty(); }));
                    EXPECT_EQ(LastRoute(), Routes::Shake);
                    ASSERT_EQ(server->GuestsCreated().size(), 2u) << "a new guest";
                    EXPECT_EQ(DashboardManager::CurrentDashboard()->_id,
                              server->GuestsCreated().back());
                    EXPECT_EQ(StoredDashboard()->_id, server->GuestsCreated().back());
                }
                break;
            }
            case Outcome::OfflinePopup:
            case Outcome::OfflineScreen: {
                if (c.outcome == Outcome::OfflinePopup) {
                    // Comparing the whole list also proves that the popup was shown once and that
                    // no other start-up popup came with it.
                    EXPECT_EQ(popups, std::vector<std::string>{"offline"});
                } else {
                    EXPECT_TRUE(popups.empty());
                    EXPECT_TRUE(OnRoute("/offline"));
                }
                EXPECT_FALSE(PopupOpen()) << "not the session-expired popup";
                EXPECT_TRUE(entered.empty());
                // Nothing lost, nothing resumed unchecked.
                EXPECT_EQ(prefs->GetString("serializedDashboard"), storedText);
                EXPECT_EQ(prefs->GetString("Token"), token);
                EXPECT_EQ(server->GuestsCreated().size(), 1u);
                EXPECT_FALSE(Game().ControllersEnabled());
                break;
            }
        }
        if (c.outcome == Outcome::OfflineScreen) {
            // The network returns: the start-up runs again and resumes the same session.
            reach->reachable = [] { return true; };
            // No button is pressed here: the start-up has to notice the network by itself within
            // 15 game seconds.
            ASSERT_TRUE(RunUntil([this] { return !entered.empty(); }, 15));
            EXPECT_EQ(LastRoute(), Routes::Shake);
            EXPECT_EQ(DashboardManager::CurrentDashboard()->_id, player->_id);
        }
    }
}

// Where each resumed player goes after the hand-over, and what it leaves stored.
TEST_F(DashboardLoaderTest, HandOverByPlayer) {
    struct Case {
        const char* name;
        const char* email;
        const char* namePath;  // how the guest is named first, or null
        const char* nameBody;
        const char* afterShake;  // null: no shake, straight home
    } cases[] = {
        {"registered", "ana@example.com", nullptr, nullptr, nullptr},
        {"guest without a name", "", nullptr, nullptr, Routes::SetupName},
        {"named guest", "", "/api/dashboard/register", nullptr, Routes::Home},
        {"unnamed guest", "", "/api/dashboard/enter-as-unnamed-guest", R"({"oneSignalAppId":null})",
         Routes::Home},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        auto player = NewPlayer(c.email);
        ASSERT_TRUE(player);
        if (c.namePath) {
            // The default body is put together here because it needs the player's id, which is not
            // known when the table is written.
            std::string body = c.nameBody
                                   ? c.nameBody
                                   : R"({"dashboardId":")" + *player->_id +
                                         R"(","setupAsNamedGuest":true,"player":{"Name":"Rui"}})";
            ASSERT_TRUE(PostAs(*player, c.namePath, body));
        }
        // The player was read at sign-up, before the naming request, so the stored copy is older
        // than the back end's. A named guest who goes home, and not to naming, shows that the
        // route follows the reply.
        Store(*player);
        // With the key removed, a listener that reads "none" proves that the token is written
        // after the dashboard-set event and not before it.
        prefs->DeleteKey("Token");
        // The dashboard-set listeners still see the session they knew.
        std::vector<std::string> tokenAtSet;
        // Captures a local of this round by reference. That holds because the next Reset, or the
        // final TearDown, removes the listeners before anything else runs.
        DashboardManager::OnDashboardSet().Add([&](auto, auto current) {
            tokenAtSet.push_back(prefs->GetString("Token", "none"));
            EXPECT_EQ(current, Game().dashboard);
        });
        Launch();
        ASSERT_TRUE(RunToOutcome());
        // One element also means that the event was raised once during the whole hand-over.
        EXPECT_EQ(tokenAtSet, std::vector<std::string>{"none"});
        EXPECT_EQ(prefs->GetString("Token"), TokenOf(*player));
        EXPECT_EQ(prefs->GetString("dashboardId"), *player->_id);
        auto stored = StoredDashboard();
        ASSERT_TRUE(stored && stored->Player);
        // An absent password and an empty one pass alike; what matters is that the stored copy
        // does not carry the one used at sign-up.
        EXPECT_EQ(stored->Player->Password.value_or(""), "");
        EXPECT_EQ(stored->_id, player->_id);

        if (!c.afterShake) {
            EXPECT_EQ(LastRoute(), Routes::Home);
            EXPECT_TRUE(entered.back().controllersEnabled);
            // One entry means that home was opened directly, with no shake screen before it.
            EXPECT_EQ(entered.size(), 1u);
            continue;
        }
        ASSERT_EQ(LastRoute(), Routes::Shake);
        EXPECT_FALSE(entered.back().controllersEnabled);
        auto shake = LastParameters<ShakeParameters>();
        ASSERT_TRUE(shake && shake->onFinish);
        EXPECT_TRUE(shake->IsAuthShake);
        EXPECT_FALSE(shake->entry);
        // The recording screen does not finish on its own, so the test calls the callback in its
        // place and can read the next route straight away.
        shake->onFinish();
        ASSERT_EQ(LastRoute(), c.afterShake);
        EXPECT_TRUE(entered.back().controllersEnabled) << "enabled before the screen opens";
        // Compares pointers, not text, which works because the table holds the same constant.
        if (c.afterShake == Routes::SetupName) {
            auto setup = LastParameters<SetupRouteParameters>();
            ASSERT_TRUE(setup && setup->OnEndSetup);
            setup->OnEndSetup();
            EXPECT_EQ(LastRoute(), Routes::Home);
        }
    }
}

// A new device settles the language from the system's, or asks for it.
TEST_F(DashboardLoaderTest, NewDeviceBySystemLanguage) {
    // Holds a single language that does not match the English device, so the language screen must
    // open with exactly one choice.
    const std::string onlyPortuguese = R"([{"_id":"lang-pt","Name":"pt-BR","IsEnabled":true}])";
    struct Case {
        const char* name;
        engine::SystemLanguage language;
        std::optional<std::string> languages;  // the back end's list, when not its own
        const char* stored;                    // "language" afterwards; null: none, asked
        std::size_t offered = 0;
    } cases[] = {
        {"Portuguese", engine::SystemLanguage::Portuguese, std::nullopt, "pt-BR"},
        {"English", engine::SystemLanguage::English, std::nullopt, "en"},
        {"another language", engine::SystemLanguage::French, std::nullopt, nullptr, 3},
        {"a list without it", engine::SystemLanguage::English, onlyPortuguese, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        device->SetLanguage(c.language);
        // Without this the back end answers with its own list, which is where the 3 languages
        // offered to the French device come from.
        if (c.languages) server->FailNext(200, *c.languages, "/api/languages");
        Launch();
        ASSERT_TRUE(RunToOutcome());
        EXPECT_TRUE(popups.empty());
        EXPECT_FALSE(PopupOpen());
        // Expected on a new device: with no stored session the loader logs this line and goes on
        // to the language step, with no popup shown.
        EXPECT_TRUE(engine::Log::Contains("Break: Error on Dashboard Loader"));
        if (!c.stored) {
            ASSERT_EQ(LastRoute(), Routes::Language);
            auto screen = LastParameters<LanguageScreenParameters>();
            ASSERT_TRUE(screen);
            EXPECT_EQ(screen->Languages.size(), c.offered);
            EXPECT_FALSE(prefs->HasKey("language"));
            // The guest is not created before a language is settled, since the language is part of
            // the sign-up.
            EXPECT_EQ(Requested("/api/login/signup"), 0);
            continue;
        }
        ASSERT_TRUE(RunUntil([this] { return LastRoute() == Routes::Shake; }));
        EXPECT_EQ(entered.size(), 1u) << "no language screen";
        EXPECT_EQ(prefs->GetString("language"), c.stored);
        ASSERT_EQ(server->GuestsCreated().size(), 1u);
        auto guest = server->DashboardOf(server->GuestsCreated()[0]);
        // The same value must reach both places: the preference on the device and the guest's
        // record on the back end.
        EXPECT_EQ(guest->Player->Localization, c.stored);
        // A new guest has no name: the shake leads to naming.
        auto shake = LastParameters<ShakeParameters>();
        ASSERT_TRUE(shake && shake->IsAuthShake);
        shake->onFinish();
        EXPECT_EQ(LastRoute(), Routes::SetupName);
    }
}

// A step that fails shows an error popup whose button runs it again.
TEST_F(DashboardLoaderTest, FailedNewDeviceStepsAreOfferedAgain) {
    // The request count shows which step the button repeats. A failed language step asks for the
    // list again, which makes 2. A failed guest creation repeats the sign-up alone, so the list
    // stays at 1.
    struct Case {
        const char* name;
        std::function<void(devserver::DevServer&)> arrange;
        int languageRequests;  // by the time the guest exists
    } cases[] = {
        {"language list refused",
         [](devserver::DevServer& s) { s.FailNext(500, "down", "/api/languages"); }, 2},
        {"language list unreadable",
         [](devserver::DevServer& s) { s.MalformedNext("/api/languages"); }, 2},
        {"language list empty",
         [](devserver::DevServer& s) { s.FailNext(200, "[]", "/api/languages"); }, 2},
        {"guest creation refused",
         [](devserver::DevServer& s) { s.FailNext(500, "no guests today", "/api/login/signup"); },
         1},
        {"guest creation answered nothing",
         [](devserver::DevServer& s) { s.FailNext(200, "", "/api/login/signup"); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        c.arrange(*server);
        Launch();
        ASSERT_TRUE(RunToOutcome());
        ASSERT_TRUE(PopupOpen());
        EXPECT_EQ(Popup().bodyText->color, Popup().redErrorColor) << "the error form";
        EXPECT_TRUE(entered.empty());
        // The refused or empty sign-up left no guest behind, so the single guest counted at the
        // end comes from the second attempt.
        EXPECT_TRUE(server->GuestsCreated().empty());
        Yes();
        ASSERT_TRUE(RunUntil([this] { return !entered.empty(); }));
        EXPECT_EQ(LastRoute(), Routes::Shake);
        EXPECT_EQ(server->GuestsCreated().size(), 1u);
        EXPECT_EQ(Requested("/api/languages"), c.languageRequests);
    }
}

// A stored copy that does not read never loses a session that has a token.
TEST_F(DashboardLoaderTest, UnreadableStoredCopy) {
    for (bool withToken : {true, false}) {
        SCOPED_TRACE(withToken ? "with a token" : "without a token");
        Reset();
        auto player = NewPlayer();
        ASSERT_TRUE(player);
        prefs->SetString("serializedDashboard", "{not a dashboard");
        // The token is the one thing that differs between the rounds: with it the session can
        // still be checked, without it the device is treated as new.
        if (withToken) prefs->SetString("Token", TokenOf(*player));
        Launch();
        ASSERT_TRUE(RunToOutcome());
        ASSERT_EQ(LastRoute(), Routes::Shake);
        EXPECT_TRUE(engine::Log::Contains("The stored dashboard does not read"));
        if (withToken) {
            // With no readable copy there is no stored version, so the check is sent with version
            // 0, which still brings back the whole dashboard.
            EXPECT_TRUE(LastRequest("/api/auth/0/" + TokenOf(*player)));
            EXPECT_EQ(DashboardManager::CurrentDashboard()->_id, player->_id);
            EXPECT_EQ(StoredDashboard()->_id, player->_id) << "rebuilt from the reply";
            EXPECT_EQ(server->GuestsCreated().size(), 1u);
        } else {
            // A request for the languages shows that the new-device path was taken; the two guests
            // are the one from NewPlayer and the new one.
            EXPECT_EQ(Requested("/api/languages"), 1);
            ASSERT_EQ(server->GuestsCreated().size(), 2u);
            EXPECT_EQ(StoredDashboard()->_id, server->GuestsCreated().back());
        }
        ExpectNoSecretLogged(TokenOf(*player));
    }
}

TEST_F(DashboardLoaderTest, GuestPackageComesFromThePreferencesAndTheDevice) {
    LaunchWithoutStartup();
    // The language must be absent for the first package, which shows that missing preferences
    // become empty strings and not made-up defaults.
    prefs->DeleteKey("language");
    auto package = Faces::Session().GenerateGuest();
    EXPECT_EQ(package.oneSignalAppId, "");
    EXPECT_EQ(package.localization, "");
    EXPECT_EQ(package.DeviceModel, "Pixel Test");
    EXPECT_EQ(package.DeviceId, "device-42");
    // True if one or more of the three is set, so a single check covers them all: a guest carries
    // no credentials and no name.
    EXPECT_FALSE(package.userName || package.email || package.password);
    EXPECT_FALSE(package.NamedGuest);
    EXPECT_EQ(package.gender, E::Enums::GenderType::Empty);

    prefs->SetString("OneSignalAppId", "push-7");
    prefs->SetString("language", "pt-BR");
    package = Faces::Session().GenerateGuest();
    EXPECT_EQ(package.oneSignalAppId, "push-7");
    EXPECT_EQ(package.localization, "pt-BR");

    // The accounts screens create the guest on their own component.
    prefs->SetInt("HomeConcierge", 1);
    // Stands in for the accounts screen: the routine runs on this component, so creating a user
    // must not depend on the loader being in the scene.
    auto& host = runtime->Scenes().ActiveScene()->Add("LanguageScreen").AddComponent<RoutineHost>();
    host.StartRoutine(Faces::Session().CreateNewUser(host, package));
    ASSERT_TRUE(RunUntil([this] { return LastRoute() == Routes::Shake; }));
    ASSERT_EQ(server->GuestsCreated().size(), 1u);
    auto guest = server->DashboardOf(server->GuestsCreated()[0]);
    EXPECT_EQ(guest->Player->OneSignalAppId, "push-7");
    EXPECT_EQ(guest->Player->Localization, "pt-BR");
    EXPECT_EQ(guest->Player->DeviceId, "device-42");
    EXPECT_EQ(guest->DeviceModel, "Pixel Test");
    // The key was set just before the routine started, so its absence shows that creating a user
    // clears what the previous one left.
    EXPECT_FALSE(prefs->HasKey("HomeConcierge"));
    EXPECT_TRUE(engine::Log::Contains("One Signal from player prefs: push-7"));
}

TEST_F(DashboardLoaderTest, NotificationsAreStoredOnlyTheFirstTime) {
    struct Case {
        const char* name;
        std::optional<std::string> reply;  // the check's reply, when not the back end's own
        std::optional<std::string> before;
        std::size_t storedCount;  // 0: the key stays absent
    } cases[] = {
        {"first list: stored", std::nullopt, std::nullopt, 6},
        {"already stored: kept", std::nullopt, R"([])", 0},
        {"empty list: not stored", R"({"statusType":2,"dashboard":null,"notifications":[]})",
         std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        auto player = NewPlayer();
        ASSERT_TRUE(player);
        Store(*player);
        // An empty stored list still counts as stored: the presence of the key decides, so the six
        // notifications in the reply must not overwrite it.
        if (c.before) prefs->SetString("serializedNotifications", *c.before);
        if (c.reply) server->FailNext(200, *c.reply, "/api/auth/");
        Launch();
        ASSERT_TRUE(RunToOutcome());
        ASSERT_EQ(LastRoute(), Routes::Shake);
        if (c.before) {
            EXPECT_EQ(prefs->GetString("serializedNotifications"), *c.before);
        } else if (c.storedCount == 0) {
            EXPECT_FALSE(prefs->HasKey("serializedNotifications"));
        } else {
            auto read = Json::Read<Json::List<Json::Ptr<E::Abstraction::Notification>>>(
                prefs->GetString("serializedNotifications"));
            // Two checks in one: the text has to read, and the list it yields must not be null.
            ASSERT_TRUE(read && *read);
            EXPECT_EQ((*read)->size(), c.storedCount);
        }
    }
}

TEST_F(DashboardLoaderTest, GameConfigurationAfterTheHandOver) {
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "no configuration" : "a configuration");
        Reset();
        if (empty) server->FailNext(200, "[]", "/api/game-configurations");
        // A marker object: finding this same pointer afterwards proves that the settings were not
        // replaced.
        auto kept = std::make_shared<E::GameConfigurations>();
        Launch();
        // One frame after loading, so the marker is in place before the configuration reply can
        // arrive.
        runtime->Step();
        Game().Settings = kept;
        // The request being recorded does not mean that its reply was handled, so this also waits
        // until no web request is active and the shake screen is open.
        ASSERT_TRUE(RunUntil([this] {
            return Requested("/api/game-configurations") == 1 &&
                   engine::WebRequest::ActiveCount() == 0 && LastRoute() == Routes::Shake;
        }));
        // One more frame lets the waiting routine take up the finished reply before the settings
        // are read.
        runtime->Step();
        if (empty) {
            EXPECT_TRUE(engine::Log::Contains("no configuration found"));
            EXPECT_EQ(Game().Settings, kept);
        } else {
            ASSERT_TRUE(Game().Settings);
            EXPECT_EQ(Game().Settings->MaxEnergy, 250);
        }
    }
}

}  // namespace
}  // namespace Vornak
