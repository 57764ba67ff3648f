// The game manager's reachability watch, its online and offline modes, the
// version recovery, and the loop's pace against a back end that fails.
#include <fstream>

#include "shell/core/StartupFlags.h"
#include "shell/game/LoopFixture.h"

namespace Vornak {
namespace {

using engine::NetworkReachability;

class ReachabilityTest : public LoopFixture {
protected:
    bool Shown(const engine::Ref<engine::Node>& node) const { return node->ActiveSelf(); }
    std::string EnergyText() const {
        return game->playerResourcesManager->energyText->GetComponent<engine::ui::Text>()
            ->GetText();
    }
    bool BarFillEnabled() const {
        return game->playerResourcesManager->energyBarFill->GetComponent<engine::ui::Image>()
            ->Enabled();
    }
    std::size_t VersionFileReads() const { return CountOf("/localhost.api.json"); }
};

// Reads the thread total that Linux reports for this process. The number starts after the 8
// characters of "Threads:", and stoi skips the blanks before it. Where the file or the line is
// missing the result is -1.
int ThreadCount() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    return -1;
}

TEST_F(ReachabilityTest, LosingTheNetworkShowsTheOfflineViewsAndTheLoopIdlesUntilItReturns) {
    game->EnableGameControllers();
    // Waits for the loop's first pass and a filled energy text, so that the empty text checked
    // after the loss is a real change and not the starting state.
    ASSERT_TRUE(RunUntil([&] { return JournalCount("CheckAllEventsStates") == 1; }));
    ASSERT_FALSE(EnergyText().empty());

    reachability->Set(NetworkReachability::NotReachable);
    // The change is noticed by a periodic check, not at once, so the wait allows one full interval
    // and a second more.
    ASSERT_TRUE(RunUntil([&] { return !GameManager::isApplicationOnline; },
                         game->secondsToCheckInternetStatus + 1));
    EXPECT_TRUE(Shown(game->offlineTicker));
    EXPECT_TRUE(Shown(game->noConnectionIcon));
    EXPECT_EQ(EnergyText(), "");
    EXPECT_FALSE(BarFillEnabled());
    // The loop's replies may land in the frame of the switch: the cards' last status counts.
    EXPECT_EQ(LastInJournal("SetAllEntriesStatus"), "SetAllEntriesStatus false");
    EXPECT_TRUE(engine::Log::Contains("Set application status: False"));
    EXPECT_TRUE(engine::Log::Contains("Version evaluated: False"));

    // Offline, frames go on and nothing is asked of the back end.
    RunUntil([&] { return engine::WebRequest::ActiveCount() == 0; });
    std::size_t requests = server.Requests().size();
    auto frames = runtime->Time().frameCount;
    RunFor(20);
    EXPECT_EQ(server.Requests().size(), requests);
    // More than 1000 frames in 20 game seconds means over 50 a second, so the idle loop does not
    // hold up the frames.
    EXPECT_GT(runtime->Time().frameCount, frames + 1000);

    // Back on carrier data: online views, a loop that starts over on its own.
    std::size_t fullFetches = CountOf(FullFetchPath());
    reachability->Set(NetworkReachability::ReachableViaCarrierDataNetwork);
    // The full fetch of the guest's dashboard is the sign that the loop started over; the baseline
    // is taken before the network returns so that a quick restart is not missed.
    ASSERT_TRUE(RunUntil([&] { return CountOf(FullFetchPath()) > fullFetches; },
                         game->secondsToCheckInternetStatus + 2));
    EXPECT_TRUE(GameManager::isApplicationOnline);
    EXPECT_FALSE(Shown(game->offlineTicker));
    EXPECT_FALSE(Shown(game->noConnectionIcon));
    EXPECT_TRUE(Shown(game->energyIcon));
    EXPECT_TRUE(BarFillEnabled());
    EXPECT_EQ(LastInJournal("SetAllEntriesStatus"), "SetAllEntriesStatus true");
    // Exactly one held poll shows that the restarted loop got as far as its long poll, and that no
    // second loop is polling beside it.
    EXPECT_TRUE(RunUntil([&] { return server.HeldPolls() == 1; }));

    // A change between carrier data and a local network restarts the loop too.
    fullFetches = CountOf(FullFetchPath());
    reachability->Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(RunUntil([&] { return CountOf(FullFetchPath()) > fullFetches; },
                         game->secondsToCheckInternetStatus + 2));
}

TEST_F(ReachabilityTest, TheVersionIsRecoveredWhenTheNetworkReturnsUnlessOneWasVerified) {
    // Each row gives the state before the loss and what should follow the return. Traced through
    // the checks below, "verified before" causes no version read and no dictionary request,
    // "released" causes one of each, and "not released" causes one read, no dictionary and the
    // version popup.
    struct Case {
        const char* what;
        bool verifiedBefore;
        bool released;
        bool verifiedAfter;
        std::vector<std::string> popups;
    } cases[] = {
        {"verified before", true, true, true, {}},
        {"released", false, true, true, {}},
        {"not released", false, false, false, {"version"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.SetReleased(c.released);
        popups.clear();
        // Set before the scene loads, because the flag lives outside the scene and still holds the
        // previous row's outcome.
        StartupFlags::Get().versionOk = c.verifiedBefore;
        Load();
        // The network is lost before the manager is enabled, so its first check already finds it
        // gone and the return is the only recovery in the round.
        reachability->Set(NetworkReachability::NotReachable);
        game->EnableGameControllers();
        ASSERT_TRUE(RunUntil([&] { return !GameManager::isApplicationOnline; }));
        std::size_t versionReads = VersionFileReads();
        std::size_t dictionaries = CountOf("/api/localization");

        reachability->Set(NetworkReachability::ReachableViaLocalAreaNetwork);
        ASSERT_TRUE(RunUntil([&] { return GameManager::isApplicationOnline; }, 7));
        // Three more seconds let the version read, the dictionary and a popup arrive, and would
        // also expose a second read.
        RunFor(3);
        EXPECT_EQ(VersionFileReads(), versionReads + (c.verifiedBefore ? 0 : 1));
        EXPECT_EQ(StartupFlags::Get().versionOk, c.verifiedAfter);
        EXPECT_EQ(popups, c.popups);
        EXPECT_EQ(CountOf("/api/localization"),
                  dictionaries + (c.verifiedAfter && !c.verifiedBefore ? 1 : 0));
        if (c.verifiedAfter && !c.verifiedBefore)
            EXPECT_TRUE(StartupFlags::Get().LocalizationDefined);
    }
}

TEST_F(ReachabilityTest, ABackEndThatFailsAtOnceIsAskedAtMostOnceASecond) {
    for (int status : {500, 401}) {
        SCOPED_TRACE(status);
        server.Reset();
        ASSERT_TRUE(guest = NewGuest());
        // Load leaves a filled holder alone, so without this line the second round would still
        // hold the first round's guest.
        DashboardManager::SetCurrentDashboard(Copy(*guest));
        // The queue has to outlast the run. At the limits checked below the two counted paths use
        // at most 122 failures in the measured minute, far below 5000.
        for (int i = 0; i < 5000; ++i)
            server.FailNext(status, "Down for maintenance", "/api/dashboard");
        Load().EnableGameControllers();
        // A short lead-in keeps start-up requests and newly created threads out of the measured
        // minute.
        RunFor(3);
        std::size_t latest = CountOf(kLatest);
        std::size_t notifications = CountOf("/api/dashboard/notification/load");
        int threads = ThreadCount();

        RunFor(60);
        std::size_t latestSent = CountOf(kLatest) - latest;
        std::size_t notificationsSent = CountOf("/api/dashboard/notification/load") - notifications;
        // It waits at least a second after each failure, and goes on.
        EXPECT_GE(latestSent, 60u / game->secondsToCheckInternetStatus - 1);
        EXPECT_LE(latestSent, 61u);
        EXPECT_LE(notificationsSent, 61u);
        EXPECT_LE(ThreadCount(), threads + 1) << "no thread is left behind per failure";
        // An entry is either uploaded already or still held by the logger, so the sum covers both.
        // Logging a failure twice would push it above the number of requests.
        EXPECT_LE(
            ErrorsLoggedAs("GetLatestDashboardInformation") + ErrorLogger::Instance()->ErrorCount(),
            CountOf(kLatest))
            << "each failure logged once";
    }
}

}  // namespace
}  // namespace Vornak
