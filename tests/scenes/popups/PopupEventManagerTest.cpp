/*
 * Loads a one-component scene before each test and checks which popup event the manager holds and
 * how its filters answer. The fixture registers one filter that lists two events, so the cases can
 * compare listed events, unlisted ones and a filter name that was not registered. Runtime, scene
 * and manager are rebuilt for each test, so an event set in one does not reach the next.
 */
#include "shell/services/PopupEventManager.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace Vornak {
namespace {

class PopupEventManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        // The log is reached through static calls and can hold entries from earlier tests; the
        // last case counts entries, so the ring must start empty.
        engine::Log::ClearRing();
        // The callback runs on Load, not here, so manager stays null until the Load below returns.
        runtime.Scenes().Register("S", [this](engine::Scene& s) {
            manager = &s.Add("PopupEventManager").AddComponent<PopupEventManager>();
            manager->ScriptableObjectFilters = {
                {PopupEventManager::kConciergeFilter,
                 {PopupEvents::QuizEvent, PopupEvents::MainMenu}},
            };
        });
        runtime.Scenes().Load("S");
    }
    engine::Runtime runtime;
    PopupEventManager* manager = nullptr;
};

TEST_F(PopupEventManagerTest, SetCurrentEventKeepsThePreviousOne) {
    EXPECT_EQ(manager->CurrentEvent, PopupEvents::NoEvent);
    manager->SetCurrentEvent(PopupEvents::QuizEvent);
    manager->SetCurrentEvent(PopupEvents::ShakeEvent);
    EXPECT_EQ(manager->CurrentEvent, PopupEvents::ShakeEvent);
    EXPECT_EQ(manager->_previousEvent, PopupEvents::QuizEvent);
}

// True from CanConciergeShow means the guide is held back: the name reads the
// other way round, so pin it.
TEST_F(PopupEventManagerTest, ConciergeIsBlockedExactlyWhileAListedActivityRuns) {
    struct Case {
        PopupEvents current;
        bool blocked;
    };
    for (Case c : {Case{PopupEvents::NoEvent, false}, Case{PopupEvents::QuizEvent, true},
                   Case{PopupEvents::MainMenu, true}, Case{PopupEvents::TimeShakeEvent, false}}) {
        // The same manager serves all four rounds, each overwriting the last event, so the answer
        // must follow the current one and not stick at true.
        manager->SetCurrentEvent(c.current);
        EXPECT_EQ(manager->CanConciergeShow(), c.blocked) << static_cast<int>(c.current);
        EXPECT_TRUE(manager->CanExecuteTask("")) << "the empty filter always passes";
    }
}

TEST_F(PopupEventManagerTest, AnUnknownFilterAnswersFalseAndIsLoggedOnce) {
    // QuizEvent is listed in the registered filter, so a false answer here can come from the
    // unknown name alone.
    manager->SetCurrentEvent(PopupEvents::QuizEvent);
    EXPECT_FALSE(manager->CanExecuteTask("NoSuchFilter"));
    EXPECT_FALSE(manager->CanExecuteTask("NoSuchFilter"));
    EXPECT_EQ(engine::Log::Count("NoSuchFilter"), 1u);
}

}  // namespace
}  // namespace Vornak
