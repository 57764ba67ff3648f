// A time shake played from its card, the headless player against the local
// back end: the simulated accelerometer shakes for a fixed number of steps,
// the stopwatch stops after the still steps, the close hands the card the
// time shown, and the next dashboard carries the shake as done with the time
// the back end measured from its own receipts, while the card keeps the time.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "../engine/ServicesTempDir.h"
#include "HeadlessRun.h"
#include "Scripts.h"
#include "TreeDumps.h"
#include "backend/entities/ShakePackage.h"
#include "devserver/DevServer.h"
#include "engine/PreferencesSqlite.h"
#include "shell/core/DashboardManager.h"

#ifdef VORNAK_HEADLESS_PLAYER
namespace {

namespace fs = std::filesystem;
namespace E = Vornak::Entities;
using playertest::At;
using playertest::ReadDump;

const std::string kFeed = "Screens/HomeCanvas/Home/EventScroll/Content";
const std::string kCard = kFeed + "/SHAKE: shk-time";
const std::string kButton = kCard + "/Inner/OpenedContent/MainButtonBand/ShakeButton";
const std::string kClock = "Screens/TimeShakeCanvas/TimeShakeManager/Cronometer";

std::shared_ptr<E::Entries::ShakeEntry> TimeShakeOf(const E::Ptr<E::Dashboard>& dashboard) {
    if (!dashboard || !dashboard->Entries) return nullptr;
    for (const auto& e : *dashboard->Entries)
        if (e && e->_id == "shk-time") return std::dynamic_pointer_cast<E::Entries::ShakeEntry>(e);
    return nullptr;
}

// The texts of the clock's minutes, seconds and milliseconds, "m|s|ms".
std::string ClockTexts(const playertest::DumpNode& clock) {
    std::string out;
    for (const char* part : {"Minutes", "Seconds", "Milliseconds"}) {
        const auto* node = clock.Child(part);
        out += (out.empty() ? "" : "|") + (node && node->FirstText() ? *node->FirstText() : "?");
    }
    return out;
}

TEST(TimeShakeRoadTest, APlayedTimeShakeComesBackDoneWithTheBackEndsTime) {
    servicestest::TempDir dir;
    devserver::DevServer server;
    ASSERT_TRUE(server.Start());
    // A time shake is for registered players only.
    server.RegisterNewPlayers();
    const fs::path finished = dir.path / "finished.json", closed = dir.path / "closed.json",
                   updated = dir.path / "updated.json";
    // 5 s of shaking is 250 fixed steps of ±2 g; the 12 still steps after it
    // end the shake, and the clock stops on the next whole step.
    const std::string script =
        std::string(playertest::kRegisteredToHome) + "reveal " + kCard + "\ntap " + kCard +
        "/Inner/OpenCloseButton\nadvance 1.5\nreveal " + kButton + "\ntap " + kButton +
        "\nwait-route /shake/time 10\n"
        "advance 0.5\nshake 5\n"
        "wait-node Screens/TimeShakeCanvas/TimeShakeManager/CloseButton 10\nadvance 1\ndump " +
        finished.string() +
        "\ntap Screens/TimeShakeCanvas/TimeShakeManager/CloseButton\nwait-route /home 10\n"
        "advance 1\ndump " +
        closed.string() + "\nadvance 3\ndump " + updated.string() + "\n";
    std::string log;
    ASSERT_TRUE(playertest::RunHeadless(server, dir.path, script, log)) << log;
    ASSERT_EQ(server.GuestsCreated().size(), 1u);
    const std::string id = server.GuestsCreated().front();

    // The stopwatch counted the shaking's whole steps, and stopped.
    auto atEnd = ReadDump(finished);
    ASSERT_TRUE(atEnd) << log;
    const auto* clock = At(*atEnd, kClock);
    ASSERT_TRUE(clock);
    const std::string shown = ClockTexts(*clock);
    EXPECT_EQ(shown.substr(0, 6), "00|05|") << shown;

    // The card shows that very time in the tab's place.
    auto home = ReadDump(closed);
    ASSERT_TRUE(home) << log;
    const auto* yourTime = At(*home, kCard + "/Inner/YourTime");
    ASSERT_TRUE(yourTime && yourTime->active);
    const auto* time = yourTime->Child("Time");
    ASSERT_TRUE(time && time->FirstText());
    EXPECT_EQ(*time->FirstText(),
              shown.substr(0, 2) + "m " + shown.substr(3, 2) + "s " + shown.substr(6) + "ms");

    // One Start and one End went out, Continuations at most one per 5 s.
    int starts = 0, reports = 0;
    for (const auto& r : server.Requests()) {
        if (r.method != "POST" || r.path != "/api/shakes") continue;
        ++reports;
        auto package = Vornak::Json::Read<E::Packages::ShakePackage>(r.body);
        ASSERT_TRUE(package && package->ShakeTimePlayer) << r.body;
        starts += package->ShakeTimePlayer->ShakeTimeStatus == E::Enums::ShakeTimeStatus::Start;
    }
    EXPECT_EQ(starts, 1);
    EXPECT_GE(reports, 2);
    EXPECT_LE(reports, 3);

    // The back end holds the shake as done, with the time from its receipts.
    auto held = TimeShakeOf(server.DashboardOf(id));
    ASSERT_TRUE(held && held->TimeRanking && held->TimeRanking->size() == 1u);
    const auto& measured = *(*held->TimeRanking)[0];
    EXPECT_EQ(measured.DashboardId.value_or(""), id);
    EXPECT_GE(measured.Time, 0);

    // The next dashboard the player took in, as it keeps it, carries the shake
    // as its own done one with that very time.
    auto prefs =
        engine::PreferencesSqlite::Open(dir.path / "config" / engine::PreferencesSqlite::kFileName);
    ASSERT_TRUE(prefs);
    auto kept = Vornak::Json::Read<E::Ptr<E::Dashboard>>(
        prefs->GetString(Vornak::DashboardManager::serializedDashboardKey));
    ASSERT_TRUE(kept && *kept);
    auto shake = TimeShakeOf(*kept);
    ASSERT_TRUE(shake && shake->DashboardIds && shake->TimeRanking);
    EXPECT_NE(std::find(shake->DashboardIds->begin(), shake->DashboardIds->end(), id),
              shake->DashboardIds->end());
    ASSERT_EQ(shake->TimeRanking->size(), 1u);
    EXPECT_EQ((*shake->TimeRanking)[0]->Time, measured.Time);
    EXPECT_EQ((*shake->TimeRanking)[0]->DashboardId.value_or(""), id);

    // And the card in the updated feed still shows the time reached.
    auto after = ReadDump(updated);
    ASSERT_TRUE(after) << log;
    const auto* still = At(*after, kCard + "/Inner/YourTime/Time");
    ASSERT_TRUE(still && still->FirstText());
    EXPECT_EQ(*still->FirstText(), *time->FirstText());
}

}  // namespace
#endif
