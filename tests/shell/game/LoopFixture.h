/*
 * Each test gets a running local server, a guest signed up on it and a loaded Game scene whose
 * manager has not been enabled yet, so the test itself decides when the loop starts. Tests then
 * step frames with RunUntil or RunFor and compare three records: the server's requests, the local
 * journal of feed calls and dashboard-set events, and the list of popups. Much of the state is
 * process-wide (AppState, static fields of the manager, hooks, the current feed), so SetUp puts it
 * in place before the scene exists and TearDown undoes it after the scene is gone.
 */
#pragma once
// The game manager in a small scene with plain stand-ins for its views, a
// guest of the local back end handed over to it, a recording home feed and a
// fake reachability. Frames run on the manual clock, with a little real time
// between them for the replies.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend/gateway/ConnectConfig.h"
#include "backend/gateway/GatewayHooks.h"
#include "backend/json/Json.h"
#include "backend/support/BuildSettings.h"
#include "devserver/DevServer.h"
#include "engine/Runtime.h"
#include "engine/net/ReachabilityFake.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "feed/HomeFeedCalls.h"
#include "rewards/PlayerResourcesManager.h"
#include "shell/core/AppState.h"
#include "shell/core/DashboardManager.h"
#include "shell/game/GameManager.h"
#include "shell/services/ErrorLogger.h"
#include "shell/services/TestServices.h"
#include "shell/startup/StartupPopups.h"

namespace Vornak {

// Records the game manager's calls on the feed, in one journal with the
// dashboard-set events.
class RecordingFeed final : public HomeFeedCalls {
public:
    explicit RecordingFeed(std::vector<std::string>& journal) : journal_(journal) {}
    void UpdateEntries(std::shared_ptr<Entities::Dashboard> dashboard,
                       std::shared_ptr<Entities::Datas::FavoriteCompetitorLastResult>) override {
        // A null dashboard is written as -1, so such a call still leaves a line that can be told
        // from one with a real version.
        journal_.push_back("UpdateEntries " + std::to_string(dashboard ? dashboard->Version : -1));
    }
    void CheckAllEventsStates(int playerEnergy) override {
        journal_.push_back("CheckAllEventsStates " + std::to_string(playerEnergy));
    }
    void CheckAndCloseOpenedEntries(const std::string&, bool) override {
        journal_.push_back("CheckAndCloseOpenedEntries");
    }
    void SetAllEntriesStatus(bool status) override {
        journal_.push_back(std::string("SetAllEntriesStatus ") + (status ? "true" : "false"));
    }
    void ClearHome() override { journal_.push_back("ClearHome"); }

private:
    std::vector<std::string>& journal_;
};

class LoopFixture : public ::testing::Test {
protected:
    static constexpr const char* kLatest = "/api/dashboard/lastVersion";

    // The order matters: the server must be listening before its address goes into the settings
    // and before the guest signs up, and Load comes last because it copies that guest. A failed
    // ASSERT here makes the test framework skip the test body, but TearDown still runs.
    void SetUp() override {
        AppState::Reset();
        prefs = TestServices::Install();
        reachability = std::make_shared<engine::ReachabilityFake>();
        engine::Reachability::SetCurrent(reachability);
        // These two are static and outlive the scene, so a test that ended offline would otherwise
        // hand that state to the next one. TearDown sets them again for tests outside this
        // fixture.
        GameManager::lightningShake = nullptr;
        GameManager::isApplicationOnline = true;
        ASSERT_TRUE(server.Start());
        BuildSettingsValues settings;
        settings.UrlPointer = settings.UrlLogs = server.BaseUrl();
        BuildSettings::Set(settings);
        ASSERT_TRUE(Connect::ConnectConfig::SetUrlBase(server.BaseUrl()));
        // The overrides only note a name, in the order version, offline. A test can then compare
        // the whole list and see unexpected popups as well as missing ones.
        StartupPopups::SetOverride(
            {[this] { popups.push_back("version"); }, [this] { popups.push_back("offline"); }});
        auto& hooks = Gateway::GatewayHooks::Current();
        // The token is looked up at each call, so it follows whichever manager and dashboard are
        // current after a reload. Exists is asked before Instance, and a gap anywhere along the
        // chain yields an empty string.
        hooks.SessionToken = [] {
            auto* game = GameManager::Exists() ? GameManager::Instance() : nullptr;
            return game && game->dashboard && game->dashboard->Player
                       ? game->dashboard->Player->TokenSession.value_or("")
                       : std::string();
        };
        // This reads the holder's dashboard, not the manager's own copy that the token hook uses.
        // With nothing held the version is 0.
        hooks.DashboardVersion = [] {
            auto held = DashboardManager::CurrentDashboard();
            return held ? held->Version : 0;
        };
        HomeFeedCalls::SetCurrent(&feed);
        DashboardManager::OnDashboardSet().Add([this](auto, auto current) {
            journal.push_back("OnDashboardSet " + std::to_string(current ? current->Version : -1));
        });

        runtime = std::make_unique<engine::Runtime>();
        runtime->Scenes().Register("Game", [](engine::Scene& scene) { Build(scene); });
        // The assignment inside the assertion is intended: Load dereferences guest, so a failed
        // sign-up has to stop SetUp here.
        ASSERT_TRUE(guest = NewGuest());
        Load();
    }
    // The runtime goes first, so that the scene's components are destroyed while the feed, the
    // hooks' targets and the server they may use still exist. Only then is the feed unregistered
    // and the server stopped.
    void TearDown() override {
        runtime.reset();
        HomeFeedCalls::Unregister(&feed);
        StartupPopups::SetOverride({});
        server.Stop();
        GameManager::lightningShake = nullptr;
        GameManager::isApplicationOnline = true;
        AppState::Reset();
    }

    // Wires by hand the references the manager and the resources view need. A reference added to
    // either that the tested paths use has to be filled here too.
    static void Build(engine::Scene& scene) {
        engine::Node& node = scene.Add("GameManager");
        GameManager& game = node.AddComponent<GameManager>();
        node.AddComponent<ErrorLogger>();
        game.offlineTicker = engine::Ref<engine::Node>(scene.Add("OfflineTicker"));
        game.noConnectionIcon = engine::Ref<engine::Node>(scene.Add("NoConnectionIcon"));
        game.energyIcon = engine::Ref<engine::Node>(scene.Add("EnergyIcon"));
        // Both offline views start hidden, so finding one active later proves that the manager
        // showed it.
        game.offlineTicker->SetActive(false);
        game.noConnectionIcon->SetActive(false);
        engine::Node& header = scene.Add("Header");
        auto& resources = header.AddComponent<PlayerResourcesManager>();
        engine::Node& text = header.AddChild("EnergyText");
        text.AddComponent<engine::ui::Text>();
        engine::Node& fill = header.AddChild("EnergyBarFill");
        fill.AddComponent<engine::ui::Image>();
        resources.energyText = engine::Ref<engine::Node>(text);
        resources.energyBarFill = engine::Ref<engine::Node>(fill);
        // A constant maximum keeps the energy bar independent of any other source of that number.
        resources.maxEnergy = [] { return 10.0; };
        game.playerResourcesManager = engine::Ref<PlayerResourcesManager>(resources);
    }

    // A fresh scene whose manager holds the guest's session (the holder keeps
    // its own copy of the dashboard), not yet enabled.
    GameManager& Load() {
        // The frame stepped after loading lets the new components run their Start before the
        // dashboard is put in. A test may call Load again for a fresh manager; the reference in
        // game is then replaced, so references kept from the earlier scene should not be used.
        runtime->Scenes().Load("Game");
        runtime->Step();
        game = engine::Ref<GameManager>(GameManager::Instance());
        game->dashboard = Copy(*guest);
        // The holder is filled only when empty. On a second Load it keeps the dashboard it had, so
        // a test that changes guest must set the holder itself first.
        if (!DashboardManager::CurrentDashboard())
            DashboardManager::SetCurrentDashboard(Copy(*guest));
        return *game;
    }

    // Signs up with a plain HTTP client, so the app's own request code plays no part in preparing
    // a test. A failed connection, a status other than 200 and an unreadable body all give
    // nullptr.
    std::shared_ptr<Entities::Dashboard> NewGuest() {
        httplib::Client client("127.0.0.1", server.Port());
        auto res = client.Post(
            "/api/login/signup",
            R"({"userName":"Kim","email":"","password":"","gender":0,"dob":"2000-01-01T00:00:00",)"
            R"("oneSignalAppId":"push-1","localization":"en","DeviceModel":"Desk","DeviceId":"dev-1","NamedGuest":true})",
            "application/json");
        if (!res || res->status != 200) return nullptr;
        auto dashboard = Json::Read<Json::Ptr<Entities::Dashboard>>(res->body);
        return dashboard ? *dashboard : nullptr;
    }

    // Writing to JSON and reading back gives a deep copy: nested objects such as Player are not
    // shared, so a change made through the manager's dashboard reaches neither guest nor the
    // holder. What the JSON does not carry is not copied.
    static std::shared_ptr<Entities::Dashboard> Copy(const Entities::Dashboard& dashboard) {
        auto copy = Json::Read<Json::Ptr<Entities::Dashboard>>(Json::Write(dashboard));
        return copy ? *copy : nullptr;
    }

    // Steps frames until done() holds; false past the game-time or real-time bound.
    bool RunUntil(const std::function<bool()>& done, double gameSeconds = 30) {
        // Two clocks bound the wait: gameSeconds on the manual clock, counted from the call, and
        // 20 seconds of real time in case replies never come. The condition is tested before the
        // bounds, so one that already holds returns true without stepping a frame. Each frame
        // costs about 1 ms of real time while requests are active and 0.1 ms otherwise, so a
        // thousand frames with a long poll open take at least a second.
        auto realBound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        double end = runtime->Time().time + gameSeconds;
        while (!done()) {
            if (std::chrono::steady_clock::now() > realBound || runtime->Time().time > end)
                return false;
            runtime->Step();
            // Replies on the wire and uploads on their threads need a little real time.
            std::this_thread::sleep_for(engine::WebRequest::ActiveCount() > 0
                                            ? std::chrono::microseconds(1000)
                                            : std::chrono::microseconds(100));
        }
        return true;
    }
    // The condition never holds, so the run ends on the time bound and the false result is
    // dropped. The 20 real seconds of RunUntil apply here too, whatever gameSeconds says.
    void RunFor(double gameSeconds) {
        RunUntil([] { return false; }, gameSeconds);
    }

    // The requests of the journal whose path is `path` (or starts with it).
    std::vector<devserver::RecordedRequest> RequestsTo(const std::string& path,
                                                       bool prefix = false) const {
        std::vector<devserver::RecordedRequest> found;
        // Asking rfind to search from position 0 makes it a starts-with test. Without prefix the
        // whole path must match, so "/api/dashboard" does not count a request to
        // "/api/dashboard/lastVersion".
        for (auto& r : server.Requests())
            if (prefix ? r.path.rfind(path, 0) == 0 : r.path == path) found.push_back(r);
        return found;
    }
    std::size_t CountOf(const std::string& path) const { return RequestsTo(path).size(); }
    // Needs a signed-up guest with an id. Since the path is built from the current guest, counts
    // taken before guest is replaced belong to another path.
    std::string FullFetchPath() const { return "/api/dashboard/" + *guest->_id; }
    // The long-poll flag of each latest-dashboard request, in order.
    std::vector<bool> LongPollFlags() const {
        // The flag is searched for as raw text, so it counts only when written without a space
        // after the colon. A body that lacks the flag gives false, just like one that sends it as
        // false.
        std::vector<bool> flags;
        for (auto& r : RequestsTo(kLatest))
            flags.push_back(r.body.find(R"("flag_longPolling":true)") != std::string::npos);
        return flags;
    }
    // Entries of the error log that reached the error-log service under `method`.
    std::size_t ErrorsLoggedAs(const std::string& method) const {
        // Adds the comparison itself, 0 or 1 per entry. An upload without a list counts as empty
        // and null entries are skipped.
        std::size_t n = 0;
        for (auto& upload : server.ErrorLogs())
            for (auto& log : upload.Logs.value_or(std::vector<Json::Ptr<Entities::Log>>{}))
                n += log && log->Method == method;
        return n;
    }
    // The newest line of the journal that starts with `prefix`, or "".
    std::string LastInJournal(const std::string& prefix) const {
        for (auto it = journal.rbegin(); it != journal.rend(); ++it)
            if (it->rfind(prefix, 0) == 0) return *it;
        return {};
    }
    std::size_t JournalCount(const std::string& prefix) const {
        std::size_t n = 0;
        for (auto& line : journal) n += line.rfind(prefix, 0) == 0;
        return n;
    }

    static devserver::DevServerOptions ServerOptions() {
        devserver::DevServerOptions options;
        options.keptEntries = 100000;  // every request of a test stays in the journal
        return options;
    }

    devserver::DevServer server{ServerOptions()};
    std::shared_ptr<engine::PreferencesMemory> prefs;
    std::shared_ptr<engine::ReachabilityFake> reachability;
    std::unique_ptr<engine::Runtime> runtime;
    std::shared_ptr<Entities::Dashboard> guest;
    engine::Ref<GameManager> game;
    // Holds calls made inside the app, in the order they happened; the requests that RequestsTo
    // searches are kept by the server instead.
    std::vector<std::string> journal;
    std::vector<std::string> popups;
    // Must stay declared after journal, which it holds by reference: members are built in this
    // order and destroyed in reverse.
    RecordingFeed feed{journal};
};

}  // namespace Vornak
