/*
 * Checks what the game manager keeps by itself: its state on creation, its lists of ignored and
 * completed shakes, the session token, the dashboard loop and the lightning shake. Each test
 * starts from a reset application state and loads a scene that holds only the manager. Stored
 * values are written to in-memory preferences before the step that reads them, which is creation
 * for the ignore list and EnableGameControllers for the token. Results are read from the manager,
 * from the preferences or from the recent log lines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "shell/core/AppState.h"
#include "shell/core/Faces.h"
#include "shell/game/GameManager.h"
#include "shell/game/GameManagerFace.h"
#include "shell/game/TestShakes.h"
#include "shell/services/TestServices.h"

namespace Vornak {
namespace {

using Entities::Entries::ShakeEntry;
using Entities::Enums::ShakeType;

using TestShakes::Shake;

// A scene of the game manager alone, without its views.
class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppState::Reset();
        // Installed before any load, because a manager reads its stored ignore list when it is
        // created.
        prefs = TestServices::Install();
        // A static member, so it outlives the runtime and would carry a shake from one test into
        // the next.
        GameManager::lightningShake = nullptr;
        runtime = std::make_unique<engine::Runtime>();
        // Only registers how the scene is built; no manager exists until Load, which leaves a test
        // time to prepare the preferences.
        runtime->Scenes().Register("Game", [](engine::Scene& scene) {
            scene.Add("GameManager").AddComponent<GameManager>();
        });
    }
    void TearDown() override {
        // The scene goes first, while the application state it was made with is still in place.
        runtime.reset();
        GameManager::lightningShake = nullptr;
        AppState::Reset();
    }
    // Loads the scene and returns its manager. Finding just one shows that a second load leaves no
    // older manager behind, so a reference from an earlier call must not be used after it.
    GameManager& Load() {
        runtime->Scenes().Load("Game");
        auto all = runtime->FindAll<GameManager>();
        EXPECT_EQ(all.size(), 1u);
        return *all.front();
    }

    std::shared_ptr<engine::PreferencesMemory> prefs;
    std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(GameManagerTest, CreationMakesAnEmptySessionAndAsksForTheScreenItNeeds) {
    GameManager& game = Load();
    ASSERT_TRUE(game.dashboard);
    EXPECT_TRUE(game.dashboard->Player);
    EXPECT_TRUE(game.isOnline);
    EXPECT_TRUE(game.shakeIdsToIgnore.empty());
    auto screen = engine::Screen::Get();
    EXPECT_FALSE(screen.multiTouch);
    EXPECT_EQ(screen.targetFrameRate, 60);
    EXPECT_EQ(screen.sleepTimeout, engine::ScreenSettings::kNeverSleep);
    EXPECT_TRUE(screen.hideKeyboardInput);
    EXPECT_EQ(GameManager::Instance(), &game);
}

// Null and empty ids are dropped, so ["a",null,""] reads as "a" alone, and a stored null is an
// empty list without complaint. Text that is cut short, or an object in place of a list, also
// gives an empty list but is logged.
TEST_F(GameManagerTest, TheStoredIgnoreListIsReadOnCreationAndACorruptOneStartsEmpty) {
    struct Case {
        const char* stored;
        std::vector<std::string> read;
        bool logged;
    } cases[] = {
        {R"(["a","b"])", {"a", "b"}, false},
        {R"(["a",null,""])", {"a"}, false},
        {"null", {}, false},
        {R"(["a",)", {}, true},
        {R"({"a":1})", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Cleared for each case, or the line from one corrupt list would count for the next.
        engine::Log::ClearRing();
        prefs->SetString(GameManager::serializedShakeIdsToIgnoreKey, c.stored);
        EXPECT_EQ(Load().shakeIdsToIgnore, c.read);
        EXPECT_EQ(engine::Log::Contains("shakes to ignore does not read"), c.logged);
    }
}

TEST_F(GameManagerTest, ACompletedShakeIsKeptOnce) {
    GameManager& game = Load();
    EXPECT_FALSE(game.IsShakeCompleted("s1"));
    game.AddNewCompletedShake("s1");
    game.AddNewCompletedShake("s1");
    EXPECT_EQ(game.completedShakeIds, std::vector<std::string>{"s1"});
    EXPECT_TRUE(game.IsShakeCompleted("s1"));
    EXPECT_EQ(engine::Log::Count("Shake list already contains this id."), 1u);
}

// A single Question or Time shake among the entries is enough; Sponsored, Event and Lightning do
// not count.
TEST_F(GameManagerTest, OnlyVoteAndTimeShakesCountAsBalloonShakes) {
    struct Case {
        std::vector<ShakeType> types;
        bool found;
    } cases[] = {
        {{}, false},
        {{ShakeType::Sponsored, ShakeType::Event, ShakeType::Lightning}, false},
        {{ShakeType::Sponsored, ShakeType::Question}, true},
        {{ShakeType::Time}, true},
    };
    for (const Case& c : cases) {
        Entities::Dashboard dashboard;
        dashboard.Entries.emplace();
        // An entry that is no shake comes first, so the search has to pass over it.
        dashboard.Entries->push_back(std::make_shared<Entities::Entries::EventEntry>());
        for (ShakeType type : c.types) dashboard.Entries->push_back(Shake("s", type));
        EXPECT_EQ(GameManager::CheckIfDashboardHasVoteOrTimeShake(dashboard), c.found);
    }
    // Here the entry list is absent, not just empty, and the answer is still false.
    EXPECT_FALSE(GameManager::CheckIfDashboardHasVoteOrTimeShake(Entities::Dashboard{}));
}

TEST_F(GameManagerTest, IgnoredShakesAndQuizzesAreKnownById) {
    GameManager& game = Load();
    game.shakeIdsToIgnore = {"s1"};
    game.quizIdsToIgnore = {"q1"};
    EXPECT_TRUE(game.ShouldIgnoreShake(*Shake("s1")));
    EXPECT_FALSE(game.ShouldIgnoreShake(*Shake("s2")));
    // A shake whose id was never set matches nothing in the list.
    ShakeEntry noId;
    EXPECT_FALSE(game.ShouldIgnoreShake(noId));
    auto quiz = Shake("q1");
    EXPECT_TRUE(game.ShouldIgnoreQuiz(*quiz));
}

TEST_F(GameManagerTest, TheTokenIsStoredAndReadBackWhenTheControllersStart) {
    GameManager& game = Load();
    game.Token("tok-1");
    EXPECT_EQ(prefs->GetString(GameManager::TokenKey), "tok-1");
    // Changed behind the manager's back, so reading "tok-2" afterwards shows that enabling takes
    // the token from the preferences and not from memory.
    prefs->SetString(GameManager::TokenKey, "tok-2");
    game.EnableGameControllers();
    EXPECT_EQ(game.Token(), "tok-2");
    EXPECT_TRUE(game.ControllersEnabled());

    // With no stored token the manager falls back to an empty one and stores that, so the key
    // exists afterwards.
    prefs->DeleteKey(GameManager::TokenKey);
    game.EnableGameControllers();
    EXPECT_EQ(game.Token(), "");
    EXPECT_TRUE(prefs->HasKey(GameManager::TokenKey)) << "written back";
    // Both tokens begin with "tok-", so one search finds either of them in the log; a token must
    // not be written there.
    for (const auto& line : engine::Log::Recent())
        EXPECT_EQ(line.text.find("tok-"), std::string::npos) << line.text;
}

// Before the hand-over the error only sets the flag. Afterwards two errors give one report, and a
// second enabling allows one more, for a total of 2.
TEST_F(GameManagerTest, ATokenErrorIsRecordedBeforeTheHandOverAndReportedOncePerEnable) {
    GameManager& game = Load();
    game.InvokeTokenExpiration();
    EXPECT_TRUE(game.TokenErrorRecorded());
    EXPECT_FALSE(engine::Log::Contains("session has expired"));

    game.EnableGameControllers();
    game.InvokeTokenExpiration();
    game.InvokeTokenExpiration();
    EXPECT_EQ(engine::Log::Count("session has expired"), 1u);
    game.EnableGameControllers();
    game.InvokeTokenExpiration();
    EXPECT_EQ(engine::Log::Count("session has expired"), 2u);
}

TEST_F(GameManagerTest, TheGameFaceForwardsToTheManagerWhileOneExists) {
    // The face is looked up through this function on each use, so it can be installed before a
    // manager exists; until then it gives null.
    AppState::Get().faces.game = &GameManagerFace::Current;
    EXPECT_EQ(GameManagerFace::Current(), nullptr);
    GameManager& game = Load();
    ASSERT_NE(GameManagerFace::Current(), nullptr);
    game.isOnline = false;
    EXPECT_FALSE(Faces::Game().isOnline());
    game.isOnline = true;
    EXPECT_TRUE(Faces::Game().isOnline());
    Faces::Game().RestartCountdown();
    EXPECT_FALSE(engine::Log::Contains("No game manager"));
    // A copy of the handle, because the request below replaces the member and the old loop could
    // then no longer be asked about.
    engine::RoutineHandle loop = game.MainUpdateLoop;
    EXPECT_TRUE(game.IsRunning(loop)) << "the face started the dashboard loop";
    game.OnRequestUpdate.Invoke();
    EXPECT_NE(game.MainUpdateLoop, loop) << "a request for an update starts it afresh";
    // The old loop must have stopped, or two dashboard loops would run side by side.
    EXPECT_FALSE(game.IsRunning(loop));
}

// Null is ignored and does not clear the shake, so the one already known stays.
TEST_F(GameManagerTest, SettingNoLightningShakeChangesNothing) {
    GameManager& game = Load();
    auto known = Shake("l1", ShakeType::Lightning);
    game.SetLightningShake(known);
    game.SetLightningShake(nullptr);
    EXPECT_EQ(GameManager::lightningShake, known);
}

}  // namespace
}  // namespace Vornak
