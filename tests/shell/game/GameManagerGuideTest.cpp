// The guide-message queue, the new-events bar and the update-home prompt's
// gating, on the manual clock with a recording guide.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/ui/Rect.h"
#include "shell/game/GameScene.h"

namespace Vornak {
namespace {

using GameTests::GameScene;
using Strings = std::vector<std::string>;

// Makes a separate object on each call, so two messages with the same text are still two messages.
std::shared_ptr<ConciergeSpeech> Speech(const std::string& text) {
    auto speech = std::make_shared<ConciergeSpeech>(std::vector{ConciergeButton::Next});
    speech->Speech = text;
    return speech;
}

class GameManagerGuideTest : public GameScene {
protected:
    Strings ShownTexts() const {
        Strings texts;
        for (const auto& shown : guide.shown) texts.push_back(shown.text);
        return texts;
    }
    // Refers into the loaded scene, so the reference must not be kept across another Load.
    engine::ui::Image& Bar() { return *game->newEventsLoadingImage; }
    // Looks at whether the node is active, not at fill or alpha: a bar that is fading out still
    // counts as shown.
    bool BarShown() { return Bar().GetNode().ActiveSelf(); }
    // Runs until the bar has gone, at most `seconds`.
    void RunUntilBarHidden(double seconds) {
        // The limit keeps a bar that never hides from looping forever; callers check BarShown
        // afterwards to tell the two endings apart.
        double end = Now() + seconds;
        while (BarShown() && Now() < end) runtime->Step();
    }
};

TEST_F(GameManagerGuideTest, MessagesWaitForTheGuideAndShowNewestFirstOneASecond) {
    // Opened before the messages arrive, because a free guide would show the first at once and
    // leave no queue to order.
    guide.open = true;
    for (const char* text : {"first", "second", "third"})
        Faces::Game().CreateConciergeMessage(Speech(text), "");
    runtime->RunFor(3);
    EXPECT_TRUE(guide.shown.empty()) << "the guide is busy";

    // The test closes the guide as soon as each message has been shown.
    double end = Now() + 10;
    // The recording guide opens itself for each message, so it is closed before every step; what
    // then spaces the messages is the manager's own one-second wait. The ten-second limit ends the
    // loop if a message never comes.
    while (guide.shown.size() < 3 && Now() < end) {
        guide.open = false;
        runtime->Step();
    }
    guide.open = false;
    ASSERT_EQ(ShownTexts(), (Strings{"third", "second", "first"}));
    // Only a lower bound is checked, with a little slack for rounding in the summed step times.
    for (size_t i = 1; i < guide.shown.size(); ++i)
        EXPECT_GE(guide.shown[i].at - guide.shown[i - 1].at, 1.0 - 1e-6);
    EXPECT_EQ(guide.optionClears, 3);

    // Slightly more than one wait, enough for the updater to come round again, find the queue
    // empty and end.
    runtime->RunFor(1.1);
    EXPECT_FALSE(game->IsRunning(game->ConciergeMessageUpdater)) << "ends once empty";
    // No step runs between this call and the check, so the message must be shown within the call
    // itself.
    Faces::Game().CreateConciergeMessage(Speech("later"), "");
    EXPECT_EQ(guide.shown.back().text, "later") << "a new listener checks at once";
}

// Of five messages four are queued: the second "s1" is dropped, while both messages with an empty
// id stay although their texts are equal. Only the non-empty ids are remembered as announced. The
// open guide keeps the queue from draining before it is counted.
TEST_F(GameManagerGuideTest, AShakeIsAnnouncedOnceAndEmptyIdsAreNeverMerged) {
    guide.open = true;
    game->CreateConciergeMessage(Speech("shake"), "s1");
    game->CreateConciergeMessage(Speech("shake again"), "s1");
    game->CreateConciergeMessage(Speech("plain"), "");
    game->CreateConciergeMessage(Speech("plain"), "");
    game->CreateConciergeMessage(Speech("other shake"), "s2");
    EXPECT_EQ(game->ConciergeNextMessages.size(), 4u);
    EXPECT_EQ(game->AnnouncedShakes, (Strings{"s1", "s2"}));
}

TEST_F(GameManagerGuideTest, ARunningActivityHoldsMessagesBackUntilItEnds) {
    // The guide itself is closed here, so the activity alone holds the message back.
    SetActivityRunning(true);
    game->CreateConciergeMessage(Speech("held"), "");
    runtime->RunFor(5);
    EXPECT_TRUE(guide.shown.empty());

    SetActivityRunning(false);
    double ended = Now();
    while (guide.shown.empty() && Now() < ended + 3) runtime->Step();
    ASSERT_EQ(ShownTexts(), Strings{"held"});
    // The updater looks once a second, so a message may come up to a second after the activity
    // ends.
    EXPECT_LE(guide.shown[0].at - ended, 1.0 + 1e-6);
}

// At 0.24 a second the bar is at 0.48 after 2 seconds and reaches 0.8 after about 3.3, where it
// waits. The checks at 14.9 and 15.1 seconds stand on either side of the fifteen-second limit.
// With the home screen not visible no speech is made, but the bar still completes and hides.
TEST_F(GameManagerGuideTest, TheBarFillsToItsWaitAndAfterFifteenSecondsSaysNothingWasFound) {
    struct Case {
        bool cameFromDelete;
        bool homeVisible;
        Strings speeches;
    } cases[] = {
        {false, true, {"NoEventFound"}},
        {true, true, {"NoEventsToRemove"}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cameFromDelete << c.homeVisible);
        // The guide is kept from case to case, so the last case's speech would otherwise be
        // compared too.
        guide.noEventsSpeeches.clear();
        game->homeCalls.isHomeVisible = [&c] { return c.homeVisible; };
        game->ShowAndStartNewEventsLoading(c.cameFromDelete);
        EXPECT_TRUE(BarShown());
        EXPECT_NEAR(Bar().Fill(), 0, 0.01) << "from empty";
        runtime->RunFor(2);
        EXPECT_NEAR(Bar().Fill(), 0.48, 0.02) << "0.24 a second";
        runtime->RunFor(12.9);
        EXPECT_NEAR(Bar().Fill(), 0.8, 0.01) << "waits at 0.8";
        EXPECT_TRUE(guide.noEventsSpeeches.empty());
        runtime->RunFor(0.2);
        EXPECT_EQ(guide.noEventsSpeeches, c.speeches);

        RunUntilBarHidden(2);
        EXPECT_FALSE(BarShown());
        // Fill and colour are back at their starting values, so a later start inherits nothing
        // from the fade.
        EXPECT_EQ(Bar().Fill(), 0);
        EXPECT_EQ(Bar().color, game->blueLoadingColor);
    }
}

TEST_F(GameManagerGuideTest, StartingTheBarAgainRestartsItsFillAndItsCount) {
    game->homeCalls.isHomeVisible = [] { return true; };
    game->ShowAndStartNewEventsLoading(false);
    runtime->RunFor(10);
    game->ShowAndStartNewEventsLoading(false);
    EXPECT_NEAR(Bar().Fill(), 0, 0.01);
    // The first count would have ended 5 seconds into this run, so silence after 14.5 seconds
    // shows that it was stopped. Another 0.7 takes the second count to 15.2 and brings its single
    // speech.
    runtime->RunFor(14.5);
    EXPECT_TRUE(guide.noEventsSpeeches.empty()) << "the first count was stopped";
    runtime->RunFor(0.7);
    EXPECT_EQ(guide.noEventsSpeeches, Strings{"NoEventFound"});
}

TEST_F(GameManagerGuideTest, StartingTheBarWhileItCompletesKeepsItShown) {
    game->ShowAndStartNewEventsLoading(false);
    runtime->RunFor(1);
    game->FillRestAndStopEventsLoading();
    runtime->RunFor(1.2);  // full, and fading out
    // Starts in the middle of the fade. If the old completion went on, it would hide the bar or
    // leave it partly transparent; instead alpha is 1 and one second of filling gives 0.24.
    game->ShowAndStartNewEventsLoading(false);
    runtime->RunFor(1);
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(Bar().color.a, 1);
    EXPECT_NEAR(Bar().Fill(), 0.24, 0.02);
}

TEST_F(GameManagerGuideTest, BlinksStayWithinFullColour) {
    // Green at 0.9 leaves only 0.1 of room, so a blink that brightens the colour needs the clamp.
    game->blueLoadingColor = {0.8f, 0.9f, 0.1f, 1};
    game->ShowAndStartNewEventsLoading(false);
    game->homeCalls.isHomeVisible = [] { return false; };
    float highest = 0;
    // Samples the colour after every step and runs past the fifteen-second wait, since a look at
    // the end alone would miss the blinks.
    for (double end = Now() + 15.5; Now() < end;) {
        runtime->Step();
        const engine::ui::Color& c = Bar().color;
        highest = std::max({highest, c.r, c.g, c.b, c.a});
        // Blue starts at 0.1 and must not fall below it: a blink brightens from the base colour
        // and never darkens it.
        EXPECT_GE(c.b, 0.1f - 1e-4);
    }
    EXPECT_LE(highest, 1.f);
    EXPECT_GT(highest, 0.99f) << "the lift reached the clamp";
}

// The prompt comes 5 seconds in, while the bar waits at 0.8, and makes it complete early. The 15
// seconds that follow go beyond the original count, so they show that it was stopped and not
// merely delayed.
TEST_F(GameManagerGuideTest, ThePromptDuringTheBarCompletesItWithoutTheSpeech) {
    game->homeCalls.isHomeVisible = [] { return true; };
    game->ShowAndStartNewEventsLoading(false);
    runtime->RunFor(5);
    game->LowerUpdateHomeTicker();
    runtime->Step();
    EXPECT_TRUE(game->IsUpdateHomeButtonShown());
    RunUntilBarHidden(2);
    EXPECT_FALSE(BarShown());
    runtime->RunFor(15);
    EXPECT_TRUE(guide.noEventsSpeeches.empty());
}

// Each refused case differs from the free one in a single condition, which shows that each is
// enough by itself to hold the prompt back.
TEST_F(GameManagerGuideTest, ThePromptIsOfferedOnlyWhenNothingStandsInItsWay) {
    struct Case {
        const char* name;
        bool energyBalloon, allowed;
        const char* route;
        bool offered;
    } cases[] = {
        {"free", false, true, "/home", true},
        {"the energy balloon shows", true, true, "/home", false},
        {"not allowed now", false, false, "/home", false},
        {"on the login screen", false, true, "/auth/login", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the prompt away first, so that one offered in an earlier case is not taken for this
        // one's.
        game->HideUpdateHomeButton();
        game->homeCalls.isEnergyBalloonShown = [&c] { return c.energyBalloon; };
        game->AllowUpdateTicker = c.allowed;
        SetRoute(c.route);
        game->LowerUpdateHomeTicker();
        // Gives the prompt time to slide to its place; the position is then compared within half a
        // unit.
        runtime->RunFor(0.5);
        EXPECT_EQ(game->IsUpdateHomeButtonShown(), c.offered);
        float y = engine::ui::RectOf(*game->updateHomeButtonRect).anchorOffset.y;
        EXPECT_NEAR(y, c.offered ? GameManager::kBalloonShownY : GameManager::kUpdateHomeHiddenY,
                    0.5);
    }
}

// The prompt is asked for once, while the guide is open, and appears one step after it closes: the
// request waits and is not dropped.
TEST_F(GameManagerGuideTest, ThePromptWaitsForTheGuideToClose) {
    guide.open = true;
    game->LowerUpdateHomeTicker();
    runtime->RunFor(2);
    EXPECT_FALSE(game->IsUpdateHomeButtonShown());
    guide.open = false;
    runtime->Step();
    EXPECT_TRUE(game->IsUpdateHomeButtonShown());
}

TEST_F(GameManagerGuideTest, TheRebuildRunsTheFeedCallsInOrderAndPutsThePromptAway) {
    Strings calls;
    // Makes a callback that notes its name, so that a single list shows both which feed calls ran
    // and in what order.
    auto record = [&calls](const char* name) { return [&calls, name] { calls.push_back(name); }; };
    game->homeCalls.clearHome = record("ClearHome");
    game->homeCalls.downloadEvents = record("DownloadEvents");
    game->homeCalls.getNotifications = record("GetNotifications");
    game->homeCalls.getPastEntriesAndSetup = record("GetPastEntriesAndSetup");
    game->LowerUpdateHomeTicker();
    runtime->RunFor(0.5);
    ASSERT_TRUE(game->IsUpdateHomeButtonShown());

    game->ClearAndUpdateHome();
    EXPECT_EQ(calls, (Strings{"ClearHome", "DownloadEvents", "GetNotifications",
                              "GetPastEntriesAndSetup"}));
    EXPECT_FALSE(game->IsUpdateHomeButtonShown());
    // Compared exactly and without a step in between, so the prompt must jump to its hidden place
    // and not slide there.
    EXPECT_EQ(engine::ui::RectOf(*game->updateHomeButtonRect).anchorOffset,
              (engine::ui::Vec2{GameManager::kUpdateHomeHiddenX, GameManager::kUpdateHomeHiddenY}));
}

}  // namespace
}  // namespace Vornak
