/*
 * Drives DashboardManager through its static calls and checks what it holds as current and
 * previous, what it writes to the preferences, what it raises and what it logs. The manager's
 * state is global, so the first fixture resets AppState and installs new in-memory preferences
 * before a test runs. Tests plant a stored copy straight in those preferences and then read the
 * manager back, mostly by id. The second fixture adds a local server and a runtime, because the
 * request routines advance only when the runtime steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/gateway/ConnectConfig.h"
#include "backend/gateway/GatewayHooks.h"
#include "backend/json/Json.h"
#include "devserver/DevServer.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "scenes/RunFrames.h"
#include "shell/core/AppState.h"
#include "shell/core/DashboardManager.h"
#include "shell/services/TestServices.h"

namespace Vornak {
namespace {

using Entities::Dashboard;
using DashboardPtr = std::shared_ptr<Dashboard>;

// Entries is optional in a dashboard, so a list that is not there differs from a list with nothing
// in it. SetDashboard takes the second and refuses the first.
enum class Entries { Absent, Empty, Some };

// The player is always filled in, so a test that needs a dashboard without one clears it
// afterwards. The entry's id follows the dashboard's: "held" gets "held-entry".
DashboardPtr Make(const std::string& id, Entries entries = Entries::Some) {
    auto d = std::make_shared<Dashboard>();
    d->_id = id;
    d->Player = std::make_shared<Entities::Player>();
    // The list has to exist before the push below, since reaching through an empty optional is
    // undefined.
    if (entries != Entries::Absent) d->Entries.emplace();
    if (entries == Entries::Some) {
        auto shake = std::make_shared<Entities::Entries::ShakeEntry>();
        shake->_id = id + "-entry";
        d->Entries->push_back(shake);
    }
    return d;
}

// Turns a pointer into text the tables can compare: "-" is no dashboard and "?" is a dashboard
// without an id, so the two cannot be confused.
std::string Id(const DashboardPtr& d) {
    return d ? d->_id.value_or("?") : "-";
}

class DashboardManagerTest : public ::testing::Test {
protected:
    // State goes first and services second; prefs then points at the same store the manager reads
    // and writes.
    void SetUp() override {
        AppState::Reset();
        prefs = TestServices::Install();
    }
    void TearDown() override { AppState::Reset(); }

    // Writes past the manager, so planting a copy raises no event and adds no save line to the
    // log. It uses the storage serializer, which keeps the text in the form the manager loads.
    void Store(const DashboardPtr& d) {
        prefs->SetString(DashboardManager::serializedDashboardKey,
                         Entities::SerializeDashboardForStorage(*d));
    }
    // Parses the stored text instead of comparing it, so only the id matters. Text that does not
    // parse gives "unreadable", which matches no id in the table.
    std::string StoredId() {
        auto read = Json::Read<Json::Ptr<Dashboard>>(
            prefs->GetString(DashboardManager::serializedDashboardKey));
        return read ? Id(*read) : "unreadable";
    }

    std::shared_ptr<engine::PreferencesMemory> prefs;
};

// Every combination of what is held, what is handed over and what is stored.
TEST_F(DashboardManagerTest, SetDashboardMovesHeldStoredAndGivenDashboardsByOneRule) {
    // Three held states, four arguments and three stored states give the 36 rows below.
    enum class Held { None, NoEntries, WithEntries };
    enum class Arg { None, NoEntries, Empty, Some };
    enum class Stored { NoKey, Copy, Unreadable };
    // The previous column is what was held just before the argument was considered, after any
    // reload. With a held dashboard without entries, no argument and a stored copy, the copy is
    // loaded first, the null argument does not replace it, and current, previous and the rewritten
    // copy are all "stored". Without a key the reload finds nothing, so current is "-" and
    // previous is "held".
    struct Case {
        Held held;
        Arg arg;
        Stored stored;
        // Ids after the set ("-" absent), the event's pair, and what the store holds
        // ("" untouched).
        const char *current, *previous, *rewrittenWith;
    };
    // "held" moved in after "old"; "stored" is the stored copy; "arg" the argument.
    const Case cases[] = {
        {Held::None, Arg::None, Stored::NoKey, "-", "-", ""},
        {Held::None, Arg::NoEntries, Stored::NoKey, "-", "-", ""},
        {Held::None, Arg::Empty, Stored::NoKey, "arg", "-", ""},
        {Held::None, Arg::Some, Stored::NoKey, "arg", "-", ""},
        {Held::None, Arg::None, Stored::Copy, "stored", "stored", "stored"},
        {Held::None, Arg::NoEntries, Stored::Copy, "stored", "stored", "stored"},
        {Held::None, Arg::Empty, Stored::Copy, "arg", "stored", "arg"},
        {Held::None, Arg::Some, Stored::Copy, "arg", "stored", "arg"},
        // An unreadable copy counts as none; its key still takes the next dashboard.
        {Held::None, Arg::None, Stored::Unreadable, "-", "-", ""},
        {Held::None, Arg::NoEntries, Stored::Unreadable, "-", "-", ""},
        {Held::None, Arg::Empty, Stored::Unreadable, "arg", "-", "arg"},
        {Held::None, Arg::Some, Stored::Unreadable, "arg", "-", "arg"},

        {Held::NoEntries, Arg::None, Stored::NoKey, "-", "held", ""},
        {Held::NoEntries, Arg::NoEntries, Stored::NoKey, "-", "held", ""},
        {Held::NoEntries, Arg::Empty, Stored::NoKey, "arg", "held", ""},
        {Held::NoEntries, Arg::Some, Stored::NoKey, "arg", "held", ""},
        {Held::NoEntries, Arg::None, Stored::Copy, "stored", "stored", "stored"},
        {Held::NoEntries, Arg::NoEntries, Stored::Copy, "stored", "stored", "stored"},
        {Held::NoEntries, Arg::Empty, Stored::Copy, "arg", "stored", "arg"},
        {Held::NoEntries, Arg::Some, Stored::Copy, "arg", "stored", "arg"},
        {Held::NoEntries, Arg::None, Stored::Unreadable, "-", "held", ""},
        {Held::NoEntries, Arg::NoEntries, Stored::Unreadable, "-", "held", ""},
        {Held::NoEntries, Arg::Empty, Stored::Unreadable, "arg", "held", "arg"},
        {Held::NoEntries, Arg::Some, Stored::Unreadable, "arg", "held", "arg"},

        // A held dashboard with entries is never swapped for the stored copy, and
        // one without entries never replaces it.
        {Held::WithEntries, Arg::None, Stored::NoKey, "held", "held", ""},
        {Held::WithEntries, Arg::NoEntries, Stored::NoKey, "held", "held", ""},
        {Held::WithEntries, Arg::Empty, Stored::NoKey, "arg", "held", ""},
        {Held::WithEntries, Arg::Some, Stored::NoKey, "arg", "held", ""},
        {Held::WithEntries, Arg::None, Stored::Copy, "held", "held", "held"},
        {Held::WithEntries, Arg::NoEntries, Stored::Copy, "held", "held", "held"},
        {Held::WithEntries, Arg::Empty, Stored::Copy, "arg", "held", "arg"},
        {Held::WithEntries, Arg::Some, Stored::Copy, "arg", "held", "arg"},
        {Held::WithEntries, Arg::None, Stored::Unreadable, "held", "held", "held"},
        {Held::WithEntries, Arg::NoEntries, Stored::Unreadable, "held", "held", "held"},
        {Held::WithEntries, Arg::Empty, Stored::Unreadable, "arg", "held", "arg"},
        {Held::WithEntries, Arg::Some, Stored::Unreadable, "arg", "held", "arg"},
    };
    // One test walks all rows, so a failure has to name its row; the trace prints the enum values
    // as numbers, counted from 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "held " << int(c.held) << ", arg " << int(c.arg)
                                          << ", stored " << int(c.stored));
        // Each row starts from nothing. The handler added further down refers to a vector local to
        // this pass and must not outlive it, and the save count at the end is meant for one row
        // alone.
        AppState::Reset();
        prefs = TestServices::Install();
        // Two sets fill both slots: "old" becomes the previous one when "held" arrives. No row
        // expects "old", so a set that fails to move the slots shows up.
        if (c.held != Held::None) {
            DashboardManager::SetCurrentDashboard(Make("old"));
            DashboardManager::SetCurrentDashboard(
                Make("held", c.held == Held::WithEntries ? Entries::Some : Entries::Absent));
        }
        // Planted after the held dashboards are in place, so that the setup above runs without a
        // key and cannot alter the copy.
        if (c.stored == Stored::Copy) Store(Make("stored"));
        // The text stops inside an array, so the key exists but its value does not parse.
        if (c.stored == Stored::Unreadable)
            prefs->SetString(DashboardManager::serializedDashboardKey, "{\"_id\": [");
        // Rows marked untouched compare the whole text with this, not just the id, so even a
        // rewrite of the same dashboard in another form would be seen.
        const std::string before = prefs->GetString(DashboardManager::serializedDashboardKey);
        DashboardPtr arg;
        if (c.arg == Arg::NoEntries) arg = Make("arg", Entries::Absent);
        if (c.arg == Arg::Empty) arg = Make("arg", Entries::Empty);
        if (c.arg == Arg::Some) arg = Make("arg");

        std::vector<std::string> raised;
        // Each call appends two ids, so comparing with exactly one pair also proves that the event
        // came once, even when nothing changed.
        DashboardManager::OnDashboardSet().Add([&](DashboardPtr previous, DashboardPtr current) {
            raised.push_back(Id(previous));
            raised.push_back(Id(current));
            EXPECT_EQ(current, DashboardManager::CurrentDashboard()) << "current before raised";
        });
        DashboardManager::SetDashboard(arg);

        EXPECT_EQ(Id(DashboardManager::CurrentDashboard()), c.current);
        EXPECT_EQ(Id(DashboardManager::PreviousDashboard()), c.previous);
        EXPECT_EQ(raised, (std::vector<std::string>{c.previous, c.current}));
        // A copy would have the same id, so the pointers are compared. The condition leaves out
        // rows where the argument was refused.
        if (c.arg != Arg::None && std::string(c.current) == "arg") {
            EXPECT_EQ(DashboardManager::CurrentDashboard(), arg) << "the very object is held";
        }
        // Equal text alone need not tell a missing key from an empty value, so the key's presence
        // is checked too.
        if (std::string(c.rewrittenWith).empty()) {
            EXPECT_EQ(prefs->GetString(DashboardManager::serializedDashboardKey), before);
            EXPECT_EQ(prefs->HasKey(DashboardManager::serializedDashboardKey),
                      c.stored != Stored::NoKey)
                << "the key is never created";
        } else {
            EXPECT_EQ(StoredId(), c.rewrittenWith);
        }
        // A save is logged exactly when the store is rewritten. An unreadable copy with nothing to
        // hold gives 0, while a held dashboard with entries replaces it and gives 1.
        EXPECT_EQ(engine::Log::Count("Saved local dashboard."),
                  std::string(c.rewrittenWith).empty() ? 0u : 1u);
    }
}

TEST_F(DashboardManagerTest, TheStoredCopyBlanksThePasswordAndNeverReachesTheLog) {
    // Saving writes only under a key that is already there, so the key is created first.
    prefs->SetString(DashboardManager::serializedDashboardKey, "");
    auto d = Make("mine");
    d->Player->Password = "hunter2-password";
    d->Player->TokenSession = "tok-secret-123";
    DashboardManager::SaveLocalDashboard(d);
    std::string stored = prefs->GetString(DashboardManager::serializedDashboardKey);
    // Searches the raw text, so the password would be found under whatever field it had been
    // written.
    EXPECT_EQ(stored.find("hunter2-password"), std::string::npos);
    EXPECT_EQ(d->Player->Password, "hunter2-password") << "the held record keeps its own";
    auto back = DashboardManager::LoadLocalDashboard();
    ASSERT_TRUE(back && back->Player);
    // Unlike the password, the session token has to survive the round trip.
    EXPECT_EQ(back->Player->TokenSession, "tok-secret-123");

    // The closing braces are missing, so the read fails after the token has gone by. An error line
    // that quoted its input would carry the token into the log.
    prefs->SetString(DashboardManager::serializedDashboardKey,
                     R"({"_id":"x","Player":{"TokenSession":"tok-secret-123")");
    EXPECT_EQ(DashboardManager::LoadLocalDashboard(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("stored dashboard does not read"));
    for (const auto& line : engine::Log::Recent())
        EXPECT_EQ(line.text.find("tok-secret-123"), std::string::npos) << line.text;
}

TEST_F(DashboardManagerTest, PredicatesAnswerFalseWithoutADashboardOrPlayer) {
    using Predicate = bool (*)();
    // The predicates share one signature, so the same list can be run against both states: nothing
    // held, and a dashboard whose player is null.
    const Predicate predicates[] = {
        DashboardManager::PlayerIsGuest,        DashboardManager::IsPlayerGuest,
        DashboardManager::IsPlayerUnnamedGuest, DashboardManager::IsPlayerNamed,
        DashboardManager::EmailConfirmed,       DashboardManager::CellphoneConfirmed,
        DashboardManager::IsUserAdmin,
    };
    for (Predicate p : predicates) EXPECT_FALSE(p());
    auto noPlayer = Make("x");
    noPlayer->Player = nullptr;
    // The rights sit on the dashboard and not on the player, so IsUserAdmin still has a value to
    // read here; 0 is not an admin.
    noPlayer->UserRights = 0;
    DashboardManager::SetCurrentDashboard(noPlayer);
    for (Predicate p : predicates) EXPECT_FALSE(p());
}

// Two predicates with nearly the same name differ in one step: PlayerIsGuest loads the stored copy
// when nothing is held, IsPlayerGuest looks only at what is held.
TEST_F(DashboardManagerTest, PlayerIsGuestReadsTheStoredCopyBeforeTheFirstSet) {
    auto registered = Make("reg");
    registered->Player->IsRegistered = true;
    registered->Player->EmailConfirmed = true;
    Store(registered);
    // Has to be asked first, since the next call loads the copy. Both answers are false for
    // different reasons: here nothing is held, there the player is registered.
    EXPECT_FALSE(DashboardManager::IsPlayerGuest()) << "no reload: nothing held";
    EXPECT_FALSE(DashboardManager::PlayerIsGuest());
    EXPECT_EQ(Id(DashboardManager::CurrentDashboard()), "reg");

    // Drops the copy loaded above, so that EmailConfirmed has to do its own reload.
    AppState::Reset();
    prefs = TestServices::Install();
    Store(registered);
    EXPECT_TRUE(DashboardManager::EmailConfirmed()) << "reloads first too";

    // The registered copy is still stored, but this dashboard has entries and so is not swapped
    // for it.
    DashboardManager::SetCurrentDashboard(Make("guest"));
    EXPECT_TRUE(DashboardManager::PlayerIsGuest());
    EXPECT_FALSE(DashboardManager::IsPlayerNamed());
    // A name never set and an empty one both count as unnamed.
    DashboardManager::CurrentDashboard()->Player->Name = "";
    EXPECT_FALSE(DashboardManager::IsPlayerNamed());
    DashboardManager::CurrentDashboard()->Player->Name = "Ana";
    EXPECT_TRUE(DashboardManager::IsPlayerNamed());
}

// The holder shares the object with the test, so changing the rights on d takes effect without
// another set.
TEST_F(DashboardManagerTest, IsUserAdminLogsTheRightsAndKnowsOnlyMinusOne) {
    auto d = Make("x");
    DashboardManager::SetCurrentDashboard(d);
    EXPECT_FALSE(DashboardManager::IsUserAdmin());
    EXPECT_TRUE(engine::Log::Contains("User rights: 0"));
    // The placeholder must have been replaced by the number, not logged as it stands.
    EXPECT_FALSE(engine::Log::Contains("{0}"));
    d->UserRights = -1;
    EXPECT_TRUE(DashboardManager::IsUserAdmin());
    EXPECT_TRUE(engine::Log::Contains("User rights: -1"));
    // A positive value rules out a test for merely non-zero rights.
    d->UserRights = 1;
    EXPECT_FALSE(DashboardManager::IsUserAdmin());
}

// The request routines against the local back end.
class DashboardRequestsTest : public DashboardManagerTest {
protected:
    // Has no behaviour of its own; it exists because a routine needs a component to run on.
    class Host : public engine::Component {};

    // The address is known only once the server has started, and it must be set before a test
    // builds a request. If the start fails, the assertion leaves early and the test body is
    // skipped.
    void SetUp() override {
        DashboardManagerTest::SetUp();
        ASSERT_TRUE(server.Start());
        Connect::ConnectConfig::SetUrlBase(server.BaseUrl());
        runtime = std::make_unique<engine::Runtime>();
        host = &runtime->CreateHiddenNode("Host").AddComponent<Host>();
    }
    // The runtime goes first, so no routine is still running when the server stops. The host
    // belongs to the runtime and is gone after this.
    void TearDown() override {
        runtime.reset();
        server.Stop();
        DashboardManagerTest::TearDown();
    }
    // Counts exact path matches; the comparison adds 1 or 0.
    std::size_t Sent(const std::string& path) {
        std::size_t n = 0;
        for (const auto& r : server.Requests()) n += r.path == path;
        return n;
    }

    devserver::DevServer server;
    std::unique_ptr<engine::Runtime> runtime;
    Host* host = nullptr;
};

TEST_F(DashboardRequestsTest, AnEmptyIdSendsNothingAndCallsNothing) {
    // One counter serves all three callbacks, so 0 at the end rules out success and failure alike.
    int called = 0;
    auto a = host->StartRoutine(DashboardManager::GetUserDashboard("", [&](auto) { ++called; }));
    auto b = host->StartRoutine(DashboardManager::GetLatestDashboard(
        "", 0, false, [&](auto) { ++called; }, [&](std::string) { ++called; }));
    EXPECT_TRUE(host->IsRunning(a)) << "yields once";
    runtime->Step();
    runtime->Step();
    EXPECT_FALSE(host->IsRunning(a));
    EXPECT_FALSE(host->IsRunning(b));
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(DashboardRequestsTest, TheLatestDashboardRequestSendsTheHoldersVersionWhenBuilt) {
    // As the composition root wires it: the gateway asks the holder.
    Gateway::GatewayHooks::Current().DashboardVersion = [] {
        // Answers 0 when nothing is held, so a request can be built before the first dashboard
        // arrives.
        auto current = DashboardManager::CurrentDashboard();
        return current ? current->Version : 0;
    };
    auto held = Make("dash-1");
    held->Version = 7;
    DashboardManager::SetCurrentDashboard(held);
    bool done = false;
    // The routine is built while the version is 7 and started when it is 99; finding 7 in the body
    // proves the value was read at the build. Both callbacks end the wait, so a failed reply does
    // not hold the test up.
    auto request = DashboardManager::GetLatestDashboard(
        "dash-1", 3, false, [&](auto) { done = true; }, [&](std::string) { done = true; });
    held->Version = 99;  // changes after the request was made are not sent
    host->StartRoutine(std::move(request));
    ASSERT_TRUE(SceneTests::RunUntil(*runtime, [&] { return done; }));
    auto requests = server.Requests();
    ASSERT_EQ(Sent("/api/dashboard/lastVersion"), 1u);
    for (const auto& r : requests) {
        if (r.path != "/api/dashboard/lastVersion") continue;
        EXPECT_NE(r.body.find("\"version\":7"), std::string::npos) << r.body;
        EXPECT_NE(r.body.find("\"localizationVersion\":3"), std::string::npos) << r.body;
        EXPECT_NE(r.body.find("\"flag_longPolling\":false"), std::string::npos) << r.body;
    }
}

}  // namespace
}  // namespace Vornak
