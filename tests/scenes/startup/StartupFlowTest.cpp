/*
 * Runs the start-up from loading the main scene to its end against a loopback server, and checks
 * the route, popups, log, stored preferences and requests it leaves behind. SetUp replaces the
 * process-wide services with fakes and registers the main scene without loading it, so a test can
 * arrange its failure first and then call Launch. From there RunUntil steps frames on the manual
 * clock until a condition holds, and RunToEnd does so for the usual ways a start-up ends. Tests
 * with several cases or rounds call TearDown and SetUp themselves, so that each one starts from
 * fresh state.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "backend/gateway/ConnectConfig.h"
#include "backend/gateway/LocalizationApiGateway.h"
#include "backend/support/BuildSettings.h"
#include "devserver/DevServer.h"
#include "engine/DeviceFake.h"
#include "engine/Log.h"
#include "engine/PreferencesMemory.h"
#include "engine/Runtime.h"
#include "engine/net/ReachabilityFake.h"
#include "engine/net/WebRequest.h"
#include "scenes/AuthScreens.h"
#include "scenes/RunFrames.h"
#include "scenes/Scenes.h"
#include "scenes/ShakeScreen.h"
#include "scenes/StartupScreens.h"
#include "scenes/Wiring.h"
#include "scenes/startup/LocalBackEnd.h"
#include "shell/core/AppState.h"
#include "shell/core/RouterManager.h"
#include "shell/core/StartupFlags.h"
#include "shell/services/LanguageManager.h"
#include "shell/services/TestServices.h"
#include "shell/startup/LoadingRouter.h"
#include "shell/startup/OfflineRoute.h"
#include "shell/startup/StartupPopups.h"
#include "shell/startup/StartupRequests.h"

namespace Vornak {
namespace {

using engine::NetworkReachability;

constexpr const char* kVersionFile = "/localhost.api.json";
constexpr const char* kDictionary = "/api/localization";
constexpr const char* kSessionLoader = "Session loader entered.";

// A store that keeps its first `kept` writes and loses every later one, as
// the disk sees a process killed after that many.
class CutShortStore : public engine::Preferences {
public:
    // The inner store is shared with the test, which reads it afterwards to see what survived.
    CutShortStore(std::shared_ptr<engine::Preferences> inner, int kept)
        : inner_(std::move(inner)), left_(kept) {}
    // Reads pass through uncounted and so return only what was really kept.
    int GetInt(std::string_view k, int f) const override { return inner_->GetInt(k, f); }
    std::string GetString(std::string_view k, std::string_view f) const override {
        return inner_->GetString(k, f);
    }
    bool HasKey(std::string_view k) const override { return inner_->HasKey(k); }
    // Keep runs first, so an attempt uses up one write even when the inner store then refuses it.
    // A lost write returns false without touching the inner store.
    bool SetInt(std::string_view k, int v) override { return Keep() && inner_->SetInt(k, v); }
    bool SetString(std::string_view k, std::string_view v) override {
        return Keep() && inner_->SetString(k, v);
    }
    bool DeleteKey(std::string_view k) override { return Keep() && inner_->DeleteKey(k); }
    bool DeleteAll() override { return Keep() && inner_->DeleteAll(); }
    // A batch costs one write however many keys it changes, so it is passed on whole or lost
    // whole. Separate SetInt and SetString calls cost one each and can be cut apart.
    bool Apply(const engine::PreferenceChanges& c) override { return Keep() && inner_->Apply(c); }

private:
    // Tests the old value and then lowers it: with 1 left the first call sees 1 and keeps the
    // write, the second sees 0 and loses it. With 0 from the start nothing is kept.
    bool Keep() { return left_-- > 0; }
    std::shared_ptr<engine::Preferences> inner_;
    int left_;
};

// The start-up against the local back end on loopback, on the manual clock.
class StartupFlowTest : public ::testing::Test {
protected:
    // The back end is started before the scene can be loaded because it supplies the addresses in
    // the build settings. It also clears `popups`, which would otherwise carry over when a test
    // calls SetUp again on the same fixture object.
    void SetUp() override {
        AppState::Reset();
        prefs = TestServices::Install();
        reach = std::make_shared<engine::ReachabilityFake>();
        engine::Reachability::SetCurrent(reach);
        server = SceneTests::StartLocalBackEnd(popups);
        ASSERT_TRUE(server);
        runtime = std::make_unique<engine::Runtime>();
        runtime->Scenes().Register(Scenes::kMain, [](engine::Scene& s) {
            auto& screens = s.Add("Screens");
            Scenes::AddStartupScreens(screens);
            Scenes::AddShakeScreen(screens);
            Scenes::AddAuthScreens(screens);
            Scenes::RegisterRoutes(s.Add("RouterManager").AddComponent<RouterManager>(), screens);
        });
    }
    // The runtime goes first, so its scenes are gone before the server they talk to. The popup
    // override holds a reference to `popups` and has to be dropped before the fixture is
    // destroyed.
    void TearDown() override {
        runtime.reset();
        server.reset();
        StartupPopups::SetOverride({});
        StartupRequests::SetCurrent(nullptr);
        AppState::Reset();
    }

    void Launch() { runtime->Scenes().Load(Scenes::kMain); }

    // Steps game time; while a request is on the wire, frames poll it without moving the clock.
    bool RunUntil(const std::function<bool()>& done, double gameSeconds = 30) {
        return SceneTests::RunUntil(*runtime, done, gameSeconds);
    }
    // True means only that the flow ended, in the session loader, in a popup or on the offline
    // screen; the caller checks which. It looks at the whole log ring and popup list, so leftovers
    // from an earlier run in the same test would end it at once.
    bool RunToEnd() {
        return RunUntil([this] {
            return engine::Log::Contains(kSessionLoader) || !popups.empty() || OnRoute("/offline");
        });
    }
    bool OnRoute(const char* route) { return RouterManager::Instance()->IsCurrentRoute(route); }
    // Counts exact path matches; each comparison adds 0 or 1.
    int Requested(const std::string& path) {
        int n = 0;
        for (auto& r : server->Requests()) n += r.path == path;
        return n;
    }
    // Needs a launched scene, since the loading router is reached through its instance.
    std::string PanelText() {
        return LoadingRouter::Instance()->LoadingHandler->LoadingText->GetText();
    }
    // Writes straight to the in-memory store, so seeding is not counted by a CutShortStore placed
    // over it later.
    void SaveDictionary(int version, const std::string& text) {
        prefs->SetInt("localizationVersion", version);
        prefs->SetString("serializedLocalization", text);
    }

    std::unique_ptr<devserver::DevServer> server;
    std::shared_ptr<engine::PreferencesMemory> prefs;
    std::shared_ptr<engine::ReachabilityFake> reach;
    // Filled by the popup override through a reference, in the order the popups were asked for.
    std::vector<std::string> popups;
    std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(StartupFlowTest, RunsEveryOperationUpToTheSessionLoader) {
    Launch();
    // No frame has been stepped yet: the route is entered during the load itself.
    EXPECT_TRUE(OnRoute("/loading"));
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(engine::Log::Contains(kSessionLoader));
    EXPECT_TRUE(popups.empty());
    // The base address is empty when the version step fails, as the tests below check, so this
    // value comes from the version file.
    EXPECT_EQ(StartupRequests::Current().UrlBase(), server->BaseUrl());
    EXPECT_TRUE(StartupFlags::Get().versionOk);
    EXPECT_TRUE(StartupFlags::Get().LocalizationDefined);
    EXPECT_TRUE(LanguageManager::HasTerms());
    EXPECT_EQ(LanguageManager::GetTranslation("ErrorHeader"), "Oops!");
    EXPECT_EQ(prefs->GetInt("localizationVersion"), 3);
    EXPECT_TRUE(engine::Log::Contains("Internet status: True"));
    EXPECT_TRUE(engine::Log::Contains("Version verified. Url set to " + server->BaseUrl()));
    EXPECT_TRUE(engine::Log::Contains("Loaded localization data. Version: 3"));
    // No session token exists yet, and none goes to the version-file store.
    for (auto& r : server->Requests()) EXPECT_FALSE(r.authorization) << r.path;
    // A new device: the session loader's last step stays on the panel as the guest is handed over.
    ASSERT_TRUE(RunUntil([this] { return PanelText() == "CREATING USER.."; }, 2));
    EXPECT_TRUE(RunUntil([this] { return OnRoute("/shake/normal"); }, 2));
}

TEST_F(StartupFlowTest, NotReleasedShowsTheForcedUpdatePopupOnly) {
    server->SetReleased(false);
    Launch();
    ASSERT_TRUE(RunToEnd());
    // Comparing the whole list also proves that the popup came up once and that no offline popup
    // joined it.
    EXPECT_EQ(popups, std::vector<std::string>{"version"});
    EXPECT_EQ(StartupRequests::Current().UrlBase(), "");
    EXPECT_FALSE(StartupFlags::Get().versionOk);
    // The flow stops at the version step, before the dictionary is asked for.
    EXPECT_EQ(Requested(kDictionary), 0);
}

TEST_F(StartupFlowTest, AFailedVersionFileShowsTheOfflinePopup) {
    struct Case {
        const char* name;
        std::function<void(devserver::DevServer&)> arrange;
    } cases[] = {
        {"server error", [](devserver::DevServer& s) { s.FailNext(500, "down", kVersionFile); }},
        {"not JSON", [](devserver::DevServer& s) { s.MalformedNext(kVersionFile); }},
        {"no server", [](devserver::DevServer& s) { s.Stop(); }},
        // Released, but naming a base address the address rule refuses: unusable.
        {"plain http elsewhere",
         [](devserver::DevServer& s) {
             // FailNext with status 200 serves a chosen body instead of an error. Released is true
             // here, so the address alone has to cause the refusal.
             s.FailNext(200, R"({"Released":true,"Url":"http://api.example.com"})", kVersionFile);
         }},
        {"control bytes",
         [](devserver::DevServer& s) {
             // The raw string holds a real line break inside the Url value, so the body carries a
             // newline byte rather than an escape.
             s.FailNext(200, R"({"Released":true,"Url":"https://api.example.com
X: 1"})",
                        kVersionFile);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the set-up made by gtest or by the previous case. The last case is left for
        // gtest's own TearDown.
        TearDown();
        SetUp();
        c.arrange(*server);
        Launch();
        ASSERT_TRUE(RunToEnd());
        EXPECT_EQ(popups, std::vector<std::string>{"offline"});
        EXPECT_EQ(StartupRequests::Current().UrlBase(), "");
        EXPECT_FALSE(StartupFlags::Get().versionOk);
        EXPECT_EQ(Requested(kDictionary), 0);
        // A newline taken from the served address must not reach the log, where it could pass for
        // a separate entry.
        for (const auto& line : engine::Log::Recent())
            EXPECT_EQ(line.text.find_first_of("\r\n"), std::string::npos) << line.text;
    }
}

TEST_F(StartupFlowTest, AVersionStoreThatIsNotHttpsIsNeverAsked) {
    // Only the version store's address changes. The log address still points at the local server,
    // so the empty request list below covers error reports as well.
    BuildSettingsValues settings = BuildSettings::Get();
    settings.UrlPointer = "http://versions.example.com";
    BuildSettings::Set(settings);
    Launch();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(popups, std::vector<std::string>{"offline"});
    EXPECT_TRUE(server->Requests().empty());
}

TEST_F(StartupFlowTest, DictionaryCache) {
    const std::string savedText = R"({"Saved":{"en":"saved text"}})";
    struct Case {
        const char* name;
        // Called after SetUp, so `prefs` is read through the fixture at that moment and is the new
        // store, not the one from when the table was built.
        std::function<void()> arrange;
        // Chosen to tell the two sources apart: "Saved" is in the saved text, while "ErrorHeader"
        // comes with the download.
        const char* term;  // looked up once the flow has ended
        const char* expected;
        int storedVersion;
        bool savedTextKept;
    } cases[] = {
        {"same version: the saved text wins and nothing is written",
         [&] { SaveDictionary(3, savedText); }, "Saved", "saved text", 3, true},
        {"new version: both keys are replaced", [&] { SaveDictionary(2, savedText); },
         "ErrorHeader", "Oops!", 3, false},
        {"same version, text missing: the download replaces it",
         [&] { prefs->SetInt("localizationVersion", 3); }, "ErrorHeader", "Oops!", 3, false},
        {"same version, text unreadable: the download replaces it",
         [&] { SaveDictionary(3, "{broken"); }, "ErrorHeader", "Oops!", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.arrange();
        Launch();
        ASSERT_TRUE(RunToEnd());
        EXPECT_TRUE(popups.empty());
        EXPECT_TRUE(engine::Log::Contains(kSessionLoader));
        EXPECT_EQ(LanguageManager::GetTranslation(c.term), c.expected);
        EXPECT_EQ(prefs->GetInt("localizationVersion"), c.storedVersion);
        // Compares two booleans, so the same line checks that the text was kept in the first case
        // and that it is not the saved text in the others.
        EXPECT_EQ(prefs->GetString("serializedLocalization") == savedText, c.savedTextKept);
    }
}

// Killed at any write, the store keeps a dictionary with its own version: a
// new text under the old number would be taken as current at the next start.
TEST_F(StartupFlowTest, TheDictionaryAndItsVersionAreKeptTogether) {
    const std::string savedText = R"({"Saved":{"en":"saved text"}})";
    // With 0 kept the old pair must survive untouched. If the flow wrote the text and then the
    // number separately, 1 kept would leave the new text under version 2, and the check for
    // version 2 would fail.
    for (int kept = 0; kept < 4; ++kept) {
        SCOPED_TRACE("writes kept: " + std::to_string(kept));
        TearDown();
        SetUp();
        SaveDictionary(2, savedText);
        // Placed after the seeding, so the budget is spent on the start-up's own writes. `prefs`
        // still points at the inner store and shows what the next start would find.
        engine::Preferences::SetCurrent(std::make_shared<CutShortStore>(prefs, kept));
        Launch();
        // Lost writes must not stop the flow from reaching an end.
        ASSERT_TRUE(RunToEnd());
        const int version = prefs->GetInt("localizationVersion");
        const std::string text = prefs->GetString("serializedLocalization");
        if (version == 2) {
            EXPECT_EQ(text, savedText);
        } else {
            EXPECT_EQ(version, 3);
            EXPECT_NE(text.find("Oops!"), std::string::npos) << text;
        }
    }
}

TEST_F(StartupFlowTest, AFailedDictionaryRequestNeedsAnInstalledDictionary) {
    // No dictionary has been installed at this point, so there is nothing to fall back on.
    server->FailNext(500, "down", kDictionary);
    Launch();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(popups, std::vector<std::string>{"offline"});
    EXPECT_TRUE(engine::Log::Contains("Error obtaining localizations."));

    // Reloaded with a dictionary installed earlier in the process: the failure counts as success.
    popups.clear();
    // The log and the popup list both end RunToEnd, so they are emptied before the second run is
    // judged.
    engine::Log::ClearRing();
    LanguageManager::Terms terms;
    terms["Earlier"].emplace().Set("en", std::string("earlier"));
    LanguageManager::SetTermsDictionary(std::move(terms));
    // Armed again because the first run used up the earlier failure.
    server->FailNext(500, "down", kDictionary);
    runtime->Scenes().Load(Scenes::kMain);
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(popups.empty());
    EXPECT_TRUE(engine::Log::Contains(kSessionLoader));
    // The failed request left the installed terms in place.
    EXPECT_EQ(LanguageManager::GetTranslation("Earlier"), "earlier");
}

// {"Version":7,"Localizations":{"T0":{"en":"..."},...}} of about `bytes`.
std::string DictionaryOf(std::size_t bytes) {
    // Whole entries are added until the size reaches `bytes`, then the two closing braces, so the
    // result is always longer than asked. For 300: the opening is 30 characters, the first entry
    // makes 244, the second 459, and the braces 461.
    std::string text = R"({"Version":7,"Localizations":{)";
    const std::string filler(200, 'x');
    for (int i = 0; text.size() < bytes; ++i)
        text += (i ? "," : "") + ("\"T" + std::to_string(i) + "\":{\"en\":\"" + filler + "\"}");
    return text + "}}";
}

TEST_F(StartupFlowTest, ALargeDictionaryUnderTheCapIsInstalled) {
    // 2u << 20 is 2,097,152 bytes. The run below gets 3600 game seconds instead of the default 30,
    // because the clock keeps moving while the worker reads and a slow machine could use up the
    // shorter limit.
    server->FailNext(200, DictionaryOf(2u << 20), kDictionary);
    Launch();
    // Read on a worker thread while frames (and game time) go on.
    ASSERT_TRUE(RunUntil(
        [this] { return engine::Log::Contains(kSessionLoader) || !popups.empty(); }, 3600));
    EXPECT_TRUE(popups.empty());
    EXPECT_TRUE(engine::Log::Contains(kSessionLoader));
    EXPECT_EQ(LanguageManager::GetTranslation("T0"), std::string(200, 'x'));
    EXPECT_EQ(prefs->GetInt("localizationVersion"), 7);
}

TEST_F(StartupFlowTest, ADictionaryOverTheCapIsRefused) {
    // DictionaryOf never returns less than it was asked for, so the body is surely over the cap.
    // It is well formed, which leaves its size as the reason for the refusal.
    server->FailNext(200, DictionaryOf(Gateway::LocalizationApiGateway::kMaxDictionaryBytes + 1),
                     kDictionary);
    Launch();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(popups, std::vector<std::string>{"offline"});
    EXPECT_TRUE(engine::Log::Contains("Response too large"));
    EXPECT_TRUE(engine::Log::Contains("Error obtaining localizations."));
    // A refused body is neither installed nor saved, not even its version number.
    EXPECT_FALSE(LanguageManager::HasTerms());
    EXPECT_FALSE(prefs->HasKey("serializedLocalization"));
    EXPECT_FALSE(prefs->HasKey("localizationVersion"));
}

TEST_F(StartupFlowTest, OfflineAtLaunchWaitsOnTheOfflineScreenAndStartsOver) {
    reach->Set(NetworkReachability::NotReachable);
    Launch();
    ASSERT_TRUE(RunUntil([this] { return OnRoute("/offline"); }));
    // Probed by the connectivity step, the screen's entry test and its first check, made at once.
    int probes = reach->Probes();
    EXPECT_EQ(probes, 3);
    // The screen checks every 10 seconds after its first check: nothing new at 9.9, one more by
    // 10.1, another by 20.1.
    runtime->RunFor(9.9);
    EXPECT_EQ(reach->Probes(), probes);
    runtime->RunFor(0.2);
    EXPECT_EQ(reach->Probes(), probes + 1);
    runtime->RunFor(10);
    EXPECT_EQ(reach->Probes(), probes + 2);
    EXPECT_TRUE(OnRoute("/offline"));

    EXPECT_TRUE(engine::Log::Contains("Internet status: False"));
    // Connectivity comes before the version file, so nothing was sent while offline.
    EXPECT_TRUE(server->Requests().empty());
    EXPECT_EQ(PanelText(), "CHECKING CONNECTION");  // the only step shown
    LoadingRouter::Instance()->SetLoadingMessage(
        "CHECKING VERSION");  // not the current route: ignored
    runtime->RunFor(1);
    EXPECT_EQ(PanelText(), "CHECKING CONNECTION");

    engine::Log::ClearRing();
    reach->Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    // The change is noticed at the next check, at most 10 seconds away. Waiting for "/loading"
    // first matters: while "/offline" is still current, RunToEnd would return at once.
    ASSERT_TRUE(RunUntil([this] { return OnRoute("/loading"); }, 10.5));
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(engine::Log::Contains("Internet status: True"));
    // Exactly one request each, all from the second attempt.
    EXPECT_EQ(Requested(kVersionFile), 1);
    EXPECT_EQ(Requested(kDictionary), 1);
    EXPECT_TRUE(engine::Log::Contains(kSessionLoader));
}

TEST_F(StartupFlowTest, ScreensFadeAndOnlyTheShownOneTakesInput) {
    reach->Set(NetworkReachability::NotReachable);
    Launch();
    engine::ui::Group& loading = *LoadingRouter::Instance()->Loading;
    engine::ui::Group& offline = *OfflineRoute::Instance()->_offlineCanvas;
    // Stops partway through the fade-in; input is already blocked although the screen is not fully
    // visible.
    runtime->RunFor(0.5);
    EXPECT_GT(loading.alpha, 0.f);
    EXPECT_LT(loading.alpha, 1.f);
    EXPECT_TRUE(loading.blocksInput);
    EXPECT_EQ(reach->Probes(), 0);  // the flow waits for the fade-in
    ASSERT_TRUE(RunUntil([this] { return OnRoute("/offline"); }, 1));
    EXPECT_EQ(reach->Probes(), 3);
    // Input changes hands with the route, before the cross-fade is over.
    EXPECT_FALSE(loading.blocksInput);
    EXPECT_TRUE(offline.blocksInput);
    // The extra 0.05 seconds carries the clock past the end of the fade.
    runtime->RunFor(OfflineRoute::kFade + 0.05);
    EXPECT_FLOAT_EQ(loading.alpha, 0.f);
    EXPECT_FLOAT_EQ(offline.alpha, 1.f);
}

TEST_F(StartupFlowTest, OfflineScreenRefusesEntryWhileTheNetworkIsUp) {
    Launch();
    // The fake network is left reachable. No frame is stepped, so the refusal and the return to
    // "/loading" both happen inside GoTo.
    RouterManager::Instance()->GoTo("/offline");
    EXPECT_TRUE(OnRoute("/loading"));  // went back, and "/loading" starts over
    // The refused route leaves no entry behind.
    EXPECT_EQ(RouterManager::Instance()->Selections.size(), 1u);
}

TEST_F(StartupFlowTest, BootSceneHandsOverToMain) {
    // SetUp registers only the main scene, so the boot scene is added here.
    runtime->Scenes().Register(Scenes::kBoot, Scenes::BuildBoot);
    runtime->Scenes().Load(Scenes::kBoot);
    ASSERT_TRUE(
        RunUntil([this] { return runtime->Scenes().GetScene(Scenes::kMain) != nullptr; }, 1));
    // The main scene may appear before the boot scene is gone; one more frame is run before the
    // loaded scenes are counted.
    runtime->Frame();
    EXPECT_EQ(runtime->Scenes().LoadedCount(), 1u);
    EXPECT_EQ(runtime->Scenes().ActiveScene()->Name(), Scenes::kMain);
    EXPECT_TRUE(OnRoute("/loading"));
}

}  // namespace
}  // namespace Vornak
