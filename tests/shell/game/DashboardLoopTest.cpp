// The game manager's dashboard loop against the local back end: the full
// fetch, the long-poll flag, reply handling, restarts during a held poll,
// the ticker, the update interval and a scene reload.
#include <algorithm>

#include "rewards/NotificationTicker.h"
#include "shell/core/StartupFlags.h"
#include "shell/game/LoopFixture.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {
namespace {

using Entities::Dashboard;

// The loop is not started by the setup. Each test calls Enable itself, after arranging the server
// or the session that the first round should meet.
class DashboardLoopTest : public LoopFixture {
protected:
    void Enable() { game->EnableGameControllers(); }
    // Waits until the server is holding one poll. By then the loop has passed its first requests
    // and is waiting for a reply, which is the state that restarts, reloads and disabling have to
    // cope with.
    bool HeldPoll() {
        return RunUntil([&] { return server.HeldPolls() == 1; });
    }
};

TEST_F(DashboardLoopTest, TheFirstRequestOfEachManagerIsPlainAndEveryLaterOneLongPolls) {
    // Short holds, so that each held poll ends and is journaled.
    server.SetLongPollHold(std::chrono::milliseconds(100));
    Enable();
    // Each stage waits for two more latest requests than the one before: 2, 4, then 6. So after
    // each restart at least one request is seen that the new loop must have sent, and a flag reset
    // by the restart would appear as a second plain request.
    ASSERT_TRUE(RunUntil([&] { return CountOf(kLatest) >= 2; }));
    game->RestartCountdown();
    ASSERT_TRUE(RunUntil([&] { return CountOf(kLatest) >= 4; }));
    game->UpdateDashboard();
    ASSERT_TRUE(RunUntil([&] { return CountOf(kLatest) >= 6; }));
    auto flags = LongPollFlags();
    EXPECT_FALSE(flags.front());
    EXPECT_EQ(std::count(flags.begin(), flags.end(), false), 1) << "only the first is plain";

    // A new scene has a new manager, whose first request is plain again.
    Load();
    // A poll left over from the old manager has to end first; journaled later, it would be taken
    // for the new manager's request.
    ASSERT_TRUE(RunUntil([&] { return server.HeldPolls() == 0; }));
    std::size_t before = CountOf(kLatest);
    game->EnableGameControllers();
    ASSERT_TRUE(RunUntil([&] { return CountOf(kLatest) > before; }));
    // The count before enabling is also the index of the first request after it: with 6 counted,
    // entry 6 is the seventh.
    EXPECT_FALSE(LongPollFlags()[before]);
}

TEST_F(DashboardLoopTest, TheFullFetchUpdatesOnlyTheHolder) {
    // Raises the server's version by one, so a holder that took the full fetch differs from the
    // session's dashboard, which must keep both its object and its version.
    server.ChangeDashboard(*guest->_id);
    auto own = game->dashboard;
    Enable();
    ASSERT_TRUE(RunUntil([&] { return JournalCount("OnDashboardSet") == 1; }));
    EXPECT_EQ(CountOf(FullFetchPath()), 1u);
    EXPECT_EQ(DashboardManager::CurrentDashboard()->Version, guest->Version + 1);
    EXPECT_EQ(game->dashboard, own);
    EXPECT_EQ(game->dashboard->Version, guest->Version);
    EXPECT_EQ(JournalCount("UpdateEntries"), 0u);
    // The currencies follow, into the session's player, the header and the feed.
    ASSERT_TRUE(RunUntil([&] { return JournalCount("CheckAllEventsStates") == 1; }));
    auto* text = game->playerResourcesManager->energyText->GetComponent<engine::ui::Text>();
    // The header shows whole energy only; the cast drops any fraction.
    EXPECT_EQ(text->GetText(), std::to_string(static_cast<int>(guest->Player->Energy)) + "/10");
    EXPECT_TRUE(engine::Log::Contains("Updated player resources."));
}

TEST_F(DashboardLoopTest, WithoutADashboardIdNothingOfTheSessionIsRequested) {
    // Emptied before the loop starts, so that no request is built with the old id.
    game->dashboard->_id = "";
    Enable();
    RunFor(8);
    EXPECT_EQ(CountOf(kLatest), 0u);
    // Walks whatever was requested below this path. Only the two routes that do without a
    // dashboard id may appear.
    for (auto& r : RequestsTo("/api/dashboard/", true))
        EXPECT_TRUE(r.path == "/api/dashboard/info/currencies" ||
                    r.path == "/api/dashboard/notification/load")
            << r.path;
    // The loop idles at its pace rather than spinning.
    EXPECT_LE(CountOf("/api/dashboard/notification/load"), 3u);
}

TEST_F(DashboardLoopTest, RepliesAreHandledByWhatTheyCarry) {
    // The prepare step shapes the next reply, logged is the line that shows the reply was handled,
    // and newDashboard tells whether session and holder may change.
    struct Case {
        const char* what;
        std::function<void()> prepare;
        const char* logged;
        bool newDashboard;
    } cases[] = {
        {"no reply", [&] { server.FailNext(200, "", kLatest); },
         "No new dashboard and localization found.", false},
        {"dictionary only", [&] { server.ChangeLocalization(); }, "No new dashboard found.", false},
        {"lightning shake", [&] { server.OfferLightningShake(); }, "No new dashboard found.",
         false},
        {"a dashboard", [&] { server.ChangeDashboard(*guest->_id); },
         "Updated player dashboard. Previous version: ", true},
        {"a dashboard without its player",
         [&] {
             // Valid JSON with a higher version, so only the missing player can be the reason for
             // leaving it.
             server.FailNext(200, R"({"Dashboard":{"_id":"x","Version":99,"Entries":[]}})",
                             kLatest);
         },
         "The latest dashboard came without its player; it was not taken.", false},
        {"not JSON", [&] { server.MalformedNext(kLatest); }, "Unreadable reply: ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own scene and manager, so a reply taken in one case cannot colour the
        // next.
        Load();
        journal.clear();
        // Two cases wait for the same line, so one left from the case before would end the wait at
        // once.
        engine::Log::ClearRing();
        // Has to come before the loop starts, because the loop's own request is the one to meet
        // the prepared reply.
        c.prepare();
        // Pointers are kept, not versions: replacing a dashboard by an equal one would also be a
        // change.
        auto own = game->dashboard;
        auto held = DashboardManager::CurrentDashboard();
        int localization = prefs->GetInt("localizationVersion", 0);
        game->UpdateDashboard();
        ASSERT_TRUE(RunUntil([&] { return engine::Log::Contains(c.logged); }));
        // Gives late effects time to show; without it the checks that nothing changed could pass
        // too early.
        RunFor(0.5);
        if (c.newDashboard) {
            EXPECT_NE(game->dashboard, own);
            EXPECT_EQ(game->dashboard->Version, DashboardManager::CurrentDashboard()->Version);
            int version = game->dashboard->Version;
            // The feed is handed the dashboard (it queues its card update for
            // after the holder's listeners) and the holder raises its event.
            std::sort(journal.begin(), journal.end());
            EXPECT_EQ(journal,
                      (std::vector<std::string>{"OnDashboardSet " + std::to_string(version),
                                                "UpdateEntries " + std::to_string(version)}));
        } else {
            EXPECT_EQ(game->dashboard, own);
            EXPECT_EQ(DashboardManager::CurrentDashboard(), held);
            EXPECT_TRUE(journal.empty());
        }
        if (std::string(c.what) == "dictionary only") {
            // The new version is stored along with the terms, so that later requests can tell the
            // server what is already here.
            EXPECT_GT(prefs->GetInt("localizationVersion", 0), localization);
            EXPECT_TRUE(prefs->HasKey("serializedLocalization"));
            EXPECT_TRUE(LanguageManager::HasTerms());
        }
        if (std::string(c.what) == "lightning shake") {
            // Static, so it is reached without the manager; the assertion guards the access below.
            ASSERT_TRUE(GameManager::lightningShake);
            EXPECT_EQ(GameManager::lightningShake->ShakeType,
                      Entities::Enums::ShakeType::Lightning);
        }
        // The unreadable reply is logged first and the error under the routine's name may follow
        // later, hence a second wait.
        if (std::string(c.what) == "not JSON")
            EXPECT_TRUE(
                RunUntil([&] { return ErrorsLoggedAs("GetLatestDashboardInformation") == 1; }));
    }
}

TEST_F(DashboardLoopTest, ARestartDuringAHeldPollAbortsItAndBeginsWithTheFullFetch) {
    Enable();
    ASSERT_TRUE(HeldPoll());
    // The one active request is the held poll, so the same count after the restart means that one
    // request took the other's place.
    ASSERT_EQ(engine::WebRequest::ActiveCount(), 1u);
    std::size_t fullFetches = CountOf(FullFetchPath());
    int ownVersion = game->dashboard->Version;

    game->RestartCountdown();
    // Only the new loop's full fetch is on the wire: the held one was aborted.
    EXPECT_EQ(engine::WebRequest::ActiveCount(), 1u);
    // Changed only after the restart. A poll that had survived would bring this version to the
    // session and its cards, while the new loop's full fetch brings it to the holder alone.
    server.ChangeDashboard(*guest->_id);
    ASSERT_TRUE(RunUntil([&] { return CountOf(FullFetchPath()) == fullFetches + 1; }));
    ASSERT_TRUE(HeldPoll());
    RunFor(1);
    // The late reply reached nothing: the session's dashboard is as it was and
    // the cards were never asked to update; the holder has the full fetch's.
    EXPECT_EQ(game->dashboard->Version, ownVersion);
    EXPECT_EQ(JournalCount("UpdateEntries"), 0u);
    EXPECT_EQ(DashboardManager::CurrentDashboard()->Version, ownVersion + 1);
}

TEST_F(DashboardLoopTest, NoLatestDashboardIsAskedForWhileTheTickerPlays) {
    auto& ticker =
        runtime->Scenes().ActiveScene()->Add("Ticker").AddComponent<NotificationTicker>();
    // Set before the loop starts, so that its very first round finds the ticker playing.
    ticker.isTicking = true;
    Enable();
    // Proves the loop is running. Otherwise the silence that follows could simply mean that it
    // never started.
    ASSERT_TRUE(RunUntil([&] { return CountOf("/api/dashboard/notification/load") == 1; }));
    RunFor(5);
    EXPECT_EQ(CountOf(kLatest), 0u);
    // Nor is the header's energy touched meanwhile.
    auto* text = game->playerResourcesManager->energyText->GetComponent<engine::ui::Text>();
    EXPECT_EQ(text->GetText(), "");
    // Nothing restarts the loop here; it has to notice by itself that the ticker is done.
    ticker.isTicking = false;
    EXPECT_TRUE(RunUntil([&] { return CountOf(kLatest) == 1; }));
}

TEST_F(DashboardLoopTest, TheBackEndsUpdateIntervalPacesTheChecksAndNeverGoesBelowASecond) {
    // An empty dashboardTime means no config object at all, an empty settingsTime means no
    // settings are set. With -2 and 3 the dashboard's own value is not positive, so 3 is used and
    // also written into its config. With -1 and 0 neither counts: the interval is 5 and the config
    // ends at 0.
    struct Case {
        const char* what;
        std::optional<int> dashboardTime;
        std::optional<int> settingsTime;
        int interval;
        std::optional<int> stored;
    } cases[] = {
        {"its own", 7, std::nullopt, 7, 7},
        {"from the settings", 0, 9, 9, 9},
        {"negative, from the settings", -2, 3, 3, 3},
        {"none loaded", 0, std::nullopt, 5, 0},
        {"settings not positive either", -1, 0, 5, 0},
        {"no configs", std::nullopt, 9, 5, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Enabling subscribes the manager to the set event, which is how the interval gets updated
        // further down.
        Load().EnableGameControllers();
        // Changes go to a copy, since guest is shared by all the cases.
        auto next = Copy(*guest);
        next->Version += 10;
        // Cleared for the last case, where the settings' 9 must be ignored because the dashboard
        // has no config to complete.
        next->DashboardConfigs = nullptr;
        if (c.dashboardTime) {
            next->DashboardConfigs = std::make_shared<Entities::DashboardConfig>();
            next->DashboardConfigs->GameUpdateTime = *c.dashboardTime;
        }
        if (c.settingsTime) {
            game->Settings = std::make_shared<Entities::GameConfigurations>();
            game->Settings->DashboardConfigs = std::make_shared<Entities::DashboardConfig>();
            game->Settings->DashboardConfigs->GameUpdateTime = *c.settingsTime;
        }
        // The handlers run inside this call, so the interval can be read straight after it.
        DashboardManager::SetDashboard(next);
        EXPECT_EQ(game->secondsToCheckInternetStatus, c.interval);
        if (c.stored) EXPECT_EQ(next->DashboardConfigs->GameUpdateTime, *c.stored);
    }

    // An interval of 0 still checks the reachability once a second.
    Load();
    game->isOnline = false;  // no loop: only the reachability watch probes
    game->secondsToCheckInternetStatus = 0;
    // Taken before enabling, so a probe made at the start counts too. Ten seconds at one a second
    // leave two to spare under the limit of 12.
    int before = reachability->Probes();
    game->EnableGameControllers();
    RunFor(10);
    EXPECT_LE(reachability->Probes() - before, 12);
}

TEST_F(DashboardLoopTest, AfterASceneReloadNothingOfTheOldManagerRuns) {
    Enable();
    ASSERT_TRUE(HeldPoll());
    EXPECT_EQ(DashboardManager::OnDashboardSet().Count(), 6u) << "five handlers and the test's";

    Load();
    // The new manager is not enabled yet, so only the test's own handler remains; the old
    // manager's five are gone.
    EXPECT_EQ(DashboardManager::OnDashboardSet().Count(), 1u);
    std::size_t requests = server.Requests().size();
    auto next = Copy(*guest);
    next->Version += 10;
    next->DashboardConfigs = std::make_shared<Entities::DashboardConfig>();
    // A value that would stand out if either manager still took intervals from the event.
    next->DashboardConfigs->GameUpdateTime = 42;
    DashboardManager::SetDashboard(next);
    EXPECT_EQ(game->secondsToCheckInternetStatus, 5);
    RunFor(10);
    EXPECT_EQ(server.Requests().size(), requests) << "the old loop stopped with its manager";
}

TEST_F(DashboardLoopTest, DisablingStopsTheLoopAndTheWatchAndClearsTheHome) {
    Enable();
    ASSERT_TRUE(HeldPoll());
    game->DisableGameControllers();
    EXPECT_EQ(DashboardManager::OnDashboardSet().Count(), 1u);
    EXPECT_EQ(JournalCount("ClearHome"), 1u);
    // The held poll is aborted at once and not left to run out.
    EXPECT_EQ(engine::WebRequest::ActiveCount(), 0u);
    std::size_t requests = server.Requests().size();
    int probes = reachability->Probes();
    // Twice the default interval of 5 seconds, so a watch still running would have probed by then.
    RunFor(10);
    EXPECT_EQ(server.Requests().size(), requests);
    EXPECT_EQ(reachability->Probes(), probes);
}

}  // namespace
}  // namespace Vornak
