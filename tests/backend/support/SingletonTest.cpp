/*
 * These tests check how shared instances are found, made and replaced in a running scene, and how
 * coroutines wait on nodes and end with their manager. The singleton tests load a scene with a
 * chosen number of components and then compare Instance() with the nodes in it. The coroutine
 * tests advance the runtime frame by frame, so that what happens before and after a change can be
 * told apart.
 */
#include <gtest/gtest.h>

#include "backend/support/CoroutineManager.h"
#include "backend/support/Instantiable.h"
#include "backend/support/Singleton.h"
#include "backend/support/WaitForObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace Vornak {
namespace {

class GameManager : public Singleton<GameManager> {};
// The SceneOnly policy makes Instance() return null where the default policy would create a hidden
// object.
class Overlay : public Singleton<Overlay, WhenMissing::SceneOnly> {};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        // The log is shared by the whole process, so lines left by an earlier test would spoil the
        // exact count of warnings.
        engine::Log::ClearRing();
    }
    engine::Runtime runtime;

    // Registers a scene builder and loads it at once. The captures are by value because the
    // runtime keeps the builder after this call returns, and zero managers gives an empty scene.
    engine::Scene& Load(int managers, bool active = true) {
        runtime.Scenes().Register("S", [managers, active](engine::Scene& s) {
            for (int i = 0; i < managers; ++i) {
                auto& n = s.Add("GameManager" + std::to_string(i));
                n.AddComponent<GameManager>();
                n.SetActive(active);
            }
        });
        return runtime.Scenes().Load("S");
    }
};

TEST_F(SingletonTest, TwoInTheSceneLogOnceAndKeepTheFirst) {
    auto& scene = Load(2);
    GameManager* first = scene.RootAt(0).GetComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), first);
    // The second call must find the same object without searching and warning again, which is why
    // the log holds the warning once.
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(engine::Log::Count("There is more than one GameManager in the scene."), 1u);
}

TEST_F(SingletonTest, NoneMakesOneHiddenInstanceAndReusesIt) {
    Load(0);
    GameManager* made = GameManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->GetNode().Hidden());
    EXPECT_EQ(GameManager::Instance(), made);
    // The count shows that the second call reused the hidden object and did not add another.
    EXPECT_EQ(runtime.FindAll<GameManager>().size(), 1u);
    EXPECT_TRUE(engine::Log::Contains("GameManager"));
}

TEST_F(SingletonTest, InactiveOnesAreNotFound) {
    Load(1, false);
    // The scene's only manager is on an inactive node, so Instance() passes it over and makes a
    // hidden one.
    EXPECT_TRUE(GameManager::Instance()->GetNode().Hidden());
}

TEST_F(SingletonTest, DestroyedInstanceGivesWayToTheOther) {
    auto& scene = Load(2);
    GameManager* first = GameManager::Instance();
    engine::Destroy(&first->GetNode());
    // Exists() is false as soon as Destroy is called, before the runtime takes its next step, so
    // no caller is handed the dying object.
    EXPECT_FALSE(GameManager::Exists());
    EXPECT_EQ(GameManager::Instance(), scene.RootAt(1).GetComponent<GameManager>());
    runtime.Step();
    // With the second one gone too, the scene has no manager left and Instance() falls back to a
    // hidden one.
    engine::Destroy(&GameManager::Instance()->GetNode());
    runtime.Step();
    EXPECT_TRUE(GameManager::Instance()->GetNode().Hidden());
}

// A scene-only singleton is null without its scene, never a hidden stand-in,
// and is found on an inactive node too.
TEST_F(SingletonTest, SceneOnlyIsNullWithoutItsSceneAndFoundWhenInactive) {
    EXPECT_EQ(Overlay::Instance(), nullptr);
    EXPECT_TRUE(runtime.FindAll<Overlay>(true).empty());
    runtime.Scenes().Register("O", [](engine::Scene& s) {
        auto& n = s.Add("Overlay");
        n.AddComponent<Overlay>();
        n.SetActive(false);
    });
    auto& scene = runtime.Scenes().Load("O");
    EXPECT_EQ(Overlay::Instance(), scene.RootAt(0).GetComponent<Overlay>());
    EXPECT_FALSE(engine::Log::Contains("hidden"));
}

struct Counter : Instantiable<Counter> {
    int n = 0;
};

TEST(Instantiable, MadeOnceOnFirstUse) {
    Counter::Instance().n++;
    Counter::Instance().n++;
    EXPECT_EQ(Counter::Instance().n, 2);
}

// The flag is a plain pointer, so the variable behind it must outlive the routine.
engine::Routine WaitThenMark(engine::Ref<engine::Node> node, bool* done) {
    co_await WaitForObject(node);
    *done = true;
}

TEST(WaitForObject, ResumesOnTheOwnFlagWhileTheParentIsHidden) {
    engine::Log::SetConsole(false);
    engine::Runtime runtime;
    engine::Node* child = nullptr;
    engine::Node* parent = nullptr;
    runtime.Scenes().Register("S", [&](engine::Scene& s) {
        auto& host = s.Add("Host");
        host.AddComponent<CoroutineManager>();
        parent = &s.Add("Parent");
        child = &parent->AddChild("Child");
        child->SetActive(false);
        // Both nodes start inactive, and only the child is switched on later, so its own flag and
        // its state in the hierarchy come apart.
        parent->SetActive(false);
    });
    runtime.Scenes().Load("S");
    auto* manager = runtime.FindFirst<CoroutineManager>();
    bool done = false;
    engine::Ref<engine::Node> target(child);
    manager->Spawn([&] { return WaitThenMark(target, &done); });
    runtime.RunFrames(3);
    // Three frames pass with the child's flag off, which shows that the routine is really
    // suspended.
    EXPECT_FALSE(done);
    child->SetActive(true);
    runtime.RunFrames(1);
    EXPECT_TRUE(done);
    EXPECT_FALSE(child->ActiveInHierarchy());
}

// It counts before it waits, so the ticks follow the frames in which it was resumed. It has no end
// of its own and stops only when its owner drops it.
engine::Routine Forever(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await engine::Wait::NextFrame();
    }
}

TEST(CoroutineManager, SpawnedRoutinesStopWithTheManager) {
    engine::Log::SetConsole(false);
    engine::Runtime runtime;
    runtime.Scenes().Register(
        "S", [](engine::Scene& s) { s.Add("Host").AddComponent<CoroutineManager>(); });
    runtime.Scenes().Load("S");
    auto* manager = runtime.FindFirst<CoroutineManager>();
    int ticks = 0;
    manager->Spawn([&] { return Forever(&ticks); });
    runtime.RunFrames(3);
    int before = ticks;
    EXPECT_GE(before, 3);
    engine::Destroy(manager);
    runtime.RunFrames(3);
    // One more tick is tolerated around the destruction; a routine still running would have added
    // three.
    EXPECT_LE(ticks, before + 1);
}

}  // namespace
}  // namespace Vornak
