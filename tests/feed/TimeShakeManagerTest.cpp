/*
 * Opens the time shake screen through the router, plays scripted accelerometer readings into it
 * and checks the clock texts, the reports the server received and the effects of replies, focus
 * changes and leaving. Open enters the screen, Shake only queues readings, and FixedSteps plays
 * them one per step. Replies arrive in real time from request threads while the runtime's clock
 * stands still between steps, so a test calls Settle before it reads Sent or the effects of a
 * reply. Loops that run several rounds reset the server and register a new guest between them.
 */
#include "feed/TimeShakeManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ShakeScreenFixture.h"
#include "backend/http/RequestThread.h"
#include "engine/Log.h"
#include "shell/core/ArgumentException.h"

namespace Vornak {
namespace {

namespace ui = engine::ui;
using engine::Acceleration;
using engine::Ref;
using Entities::Entries::ShakeEntry;
using Entities::Enums::ShakeType;

constexpr Acceleration kStrong{2.0f, 0, -1};  // v = 0.4 at 0.02 s
constexpr Acceleration kStill{0, 0, -1};
constexpr const char* kRoute = "/shake/time";
constexpr const char* kReports = "/api/shakes";
constexpr const char* kFeedShake = "shk-time";  // the local back end's time shake

// The time shake screen among the shake screens' services, as a guest whose
// held dashboard carries a name the back end never gave it.
class TimeShakeTest : public FeedTests::ShakeScreenTest {
protected:
    // A failed assertion in the base SetUp returns only from there, and game.held may then be
    // null, hence the check before it is used.
    void SetUp() override {
        ShakeScreenTest::SetUp();
        if (HasFatalFailure()) return;
        game.held->Player->Name = "Forged Name";
    }

    void BuildScreen(engine::Scene& scene, RouterManager& router) override {
        engine::Node& node = scene.Add("TimeShake");
        auto& manager = node.AddComponent<TimeShakeManager>();
        auto& group = node.AddComponent<ui::Group>();
        group.alpha = 0;
        manager.Canvas = Ref(group);
        manager.cellphoneImageGroup = Ref(node.AddChild("Phone").AddComponent<ui::Group>());
        engine::Node& clock = node.AddChild("Cronometer");
        manager.cronometerTransform = Ref(ui::RectOf(clock));
        auto text = [](engine::Node& parent, const char* name) {
            return Ref(parent.AddChild(name).AddComponent<ui::Text>());
        };
        manager.instructionText = text(node, "Instruction");
        manager.yourTimeText = text(node, "YourTime");
        manager.closeButtonText = text(node, "Close");
        manager.minuteValueText = text(clock, "Minutes");
        manager.secondValueText = text(clock, "Seconds");
        manager.milisecondValueText = text(clock, "Milliseconds");
        manager.skipButton = Ref(node.AddChild("Skip"));

        router.Register(kRoute, Ref<IRouteable>(&manager));
    }

    // Makes a new entry and record on each call, so one test can open the screen several times.
    // The finish callback reads the clock texts at the moment it runs, which shows whether they
    // still held the final time or had been reset by leaving.
    std::shared_ptr<ShakeParameters> Parameters(std::string id = kFeedShake) {
        auto entry = std::make_shared<ShakeEntry>();
        entry->_id = std::move(id);
        entry->ShakeType = ShakeType::Time;
        auto p = std::make_shared<ShakeParameters>();
        p->entry = std::move(entry);
        p->onFinish = [this] {
            ++finished;
            timeAtFinish = Manager().minuteValueText->GetText() + ":" +
                           Manager().secondValueText->GetText() + "." +
                           Manager().milisecondValueText->GetText();
        };
        return p;
    }
    void Open(std::string id = kFeedShake) { Router().GoTo(kRoute, Parameters(std::move(id))); }

    // Shakes for `steps` fixed steps (alternating, as a hand does), then holds still.
    void Shake(int steps) {
        // Turns x from +2 to -2 and back: Shake(3) queues +2, -2, +2. Nothing moves until fixed
        // steps play the queue, and a second call adds to what is left of the first.
        std::vector<Acceleration> values;
        for (int i = 0; i < steps; ++i) values.push_back(i % 2 ? Acceleration{-2, 0, -1} : kStrong);
        accelerometer->Append(values);
    }
    // Frames without moving the clock until every report's reply was handled.
    bool Settle() {
        // The limit is real time, since the runtime's clock does not move here. A false result
        // means replies were still outstanding after ten seconds, so callers have to assert it.
        auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Runs at least one frame even when nothing is waiting. A finished request may still have
        // its reply queued for the main thread, so both counts must reach zero; the short sleep
        // gives the request threads time to work.
        do {
            if (std::chrono::steady_clock::now() > bound) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            runtime->Frame();
        } while (Trelmo::Request::RequestThread::Running() > 0 ||
                 runtime->Dispatch().Pending() > 0);
        return true;
    }

    // Reads the server's record of requests, leaving out other paths and packages without a time
    // shake part, and returns the reports oldest first.
    std::vector<Entities::ShakeTimePlayer> Sent() {
        std::vector<Entities::ShakeTimePlayer> sent;
        for (const auto& r : server.Requests()) {
            if (r.path != kReports) continue;
            auto package = Json::Read<Entities::Packages::ShakePackage>(r.body);
            if (package && package->ShakeTimePlayer) sent.push_back(*package->ShakeTimePlayer);
        }
        // Reports run in parallel and may reach the back end in any order: by their own dates.
        std::stable_sort(sent.begin(), sent.end(), [](const auto& a, const auto& b) {
            // A report sets one of its three dates and leaves the others at the default, which is
            // earlier than any real one, so the maximum is the date that was set.
            return std::max({a.StartDate, a.CurrentDate, a.EndDate}) <
                   std::max({b.StartDate, b.CurrentDate, b.EndDate});
        });
        return sent;
    }
    // The runtime's clock, not the system's, cut to whole milliseconds; comparisons with it
    // therefore allow 0.001 s.
    Json::DateTime Now() {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            runtime->UtcNow().time_since_epoch());
        return Json::DateTime::FromUnixMilliseconds(ms.count());
    }
    // Positive when b is the later one, so the earlier date goes first.
    static double SecondsBetween(const Json::DateTime& a, const Json::DateTime& b) {
        return static_cast<double>(b.UnixMilliseconds() - a.UnixMilliseconds()) / 1000.0;
    }

    TimeShakeManager& Manager() { return *TimeShakeManager::Instance(); }
    // Has the same layout as timeAtFinish, so the two can be compared directly.
    std::string Clock() {
        return Manager().minuteValueText->GetText() + ":" + Manager().secondValueText->GetText() +
               "." + Manager().milisecondValueText->GetText();
    }

    int finished = 0;
    std::string timeAtFinish;
};

// ---- the clock

TEST(StopwatchTextsTest, WholeMillisecondsGiveTheThreeTexts) {
    struct Case {
        std::int64_t ms;
        const char *minutes, *seconds, *milliseconds;
    };
    // The cases cover zero, padding (45 gives "045"), the last millisecond before a minute, which
    // is not rounded up, and a full hour, which stays in the minutes as "60" because there is no
    // hours text.
    for (Case c : {Case{0, "00", "00", "000"}, Case{13'440, "00", "13", "440"},
                   Case{45, "00", "00", "045"}, Case{61'000, "01", "01", "000"},
                   Case{59'999, "00", "59", "999"}, Case{3'600'000 + 5'020, "60", "05", "020"}}) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(StopwatchTexts::Of(c.ms), (StopwatchTexts{c.minutes, c.seconds, c.milliseconds}));
    }
}

// Counting steps, not adding floats: 650 additions of 0.02 would show 12 s.
TEST_F(TimeShakeTest, TheClockCountsWholeStepsWithoutDrift) {
    // The expected texts rest on this step length: 650 * 20 ms = 13,000 ms, 672 * 20 ms = 13,440
    // ms and 3050 * 20 ms = 61,000 ms, shown as 01:01.000.
    ASSERT_DOUBLE_EQ(runtime->Time().fixedStep, 0.02);
    struct Case {
        int steps;
        const char* shown;
    };
    for (Case c : {Case{650, "00:13.000"}, Case{672, "00:13.440"}, Case{3050, "01:01.000"}}) {
        SCOPED_TRACE(c.steps);
        Open();
        // The 20 spare readings cover the steps that pass before the clock starts, so the shaking
        // cannot run out before the wanted count is reached.
        Shake(c.steps + 20);
        // Up to the step that starts the clock, then the rest one by one.
        for (int i = 0; i < 10 && Manager().ElapsedMilliseconds() == 0; ++i) FixedSteps(1);
        // The step that starts the clock already counts as 20 ms, which leaves steps - 1 to play.
        ASSERT_EQ(Manager().ElapsedMilliseconds(), 20);
        FixedSteps(c.steps - 1);
        EXPECT_EQ(Clock(), c.shown);
        Router().GoTo("/loading");
        ASSERT_TRUE(Settle());
        server.Reset();
        game.held = FeedTests::RegisterGuest(*runtime, "device-time");
        // The old script still holds unplayed shakes, which would start the next round's clock
        // early; a new accelerometer begins empty.
        accelerometer = std::make_shared<engine::ScriptedAccelerometer>();
        engine::Services::SetAccelerometer(accelerometer);
    }
}

// ---- the phases

TEST_F(TimeShakeTest, AShakeReportsItsStartContinuationsAndEndDatedNow) {
    // Follows one shake from the still phone to the finish: no report before movement, then a
    // Start, a Continuation for every five seconds, and an End.
    Open();
    EXPECT_EQ(Events().CurrentEvent, PopupEvents::TimeShakeEvent);
    EXPECT_EQ(game.hides, std::vector<bool>{false});
    accelerometer->Append(std::vector<Acceleration>(20, kStill));
    FixedSteps(20);
    EXPECT_TRUE(Sent().empty()) << "nothing before the first shake";

    Shake(600);  // 12 s of shaking
    FixedSteps(3);
    // Taken straight after the step on which the Start is dated. A reading is played at the end of
    // a step and seen only in a later one, so the shake does not begin on the first of the three.
    const Json::DateTime start = Now();
    ASSERT_TRUE(Settle());
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].ShakeTimeStatus, Entities::Enums::ShakeTimeStatus::Start);
    EXPECT_NEAR(SecondsBetween(start, sent[0].StartDate), 0, 0.001);
    EXPECT_EQ(sent[0].EndDate, Json::DateTime()) << "one date per report";
    EXPECT_EQ(sent[0].DashboardId, game.held->_id);

    // The shaking, then the still steps that end it.
    for (int i = 0; i < 700 && Manager().IsRunning(Manager().listenForTimeShakeCoroutine); ++i)
        FixedSteps(1);
    // The loop stops on the very step that ends the listening, so this is the time the End should
    // carry. The bound of 700 leaves room above the 612 steps needed.
    const Json::DateTime end = Now();
    ASSERT_TRUE(Settle());
    sent = Sent();
    // For 12.24 s that is a Start, Continuations at 5 s and 10 s, and the End; the next
    // Continuation would have been due at 15 s.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[1].ShakeTimeStatus, Entities::Enums::ShakeTimeStatus::Continuation);
    EXPECT_NEAR(SecondsBetween(sent[0].StartDate, sent[1].CurrentDate), 5, 0.05);
    EXPECT_NEAR(SecondsBetween(sent[0].StartDate, sent[2].CurrentDate), 10, 0.05);
    EXPECT_EQ(sent[3].ShakeTimeStatus, Entities::Enums::ShakeTimeStatus::End);
    EXPECT_NEAR(SecondsBetween(end, sent[3].EndDate), 0, 0.001);
    EXPECT_EQ(vibration->Count(), 1);
    // The still steps count too: 600 shaking steps and the 12 that end it.
    EXPECT_EQ(Clock(), "00:12.240");
    EXPECT_EQ(game.completed, std::vector<std::string>{kFeedShake});
    EXPECT_TRUE(Manager().HasRealFinish());

    // Six seconds, longer than the five between Continuations, so a timer left running would have
    // come due.
    FixedSteps(300);
    EXPECT_EQ(Sent().size(), 4u) << "no Continuation after the end";
    // The End has been answered by now, so closing calls the finish callback and goes home at
    // once.
    Manager().CloseTimeShake();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(timeAtFinish, "00:12.240") << "the card reads the final time";
    EXPECT_TRUE(Router().IsCurrentRoute("/home"));
}

TEST_F(TimeShakeTest, LosingFocusEndsTheShakeDatedAtTheLoss) {
    Open();
    // 2000 readings last 40 s, so the shake cannot end by itself during this test and the End must
    // come from the loss of focus.
    Shake(2000);
    FixedSteps(100);
    runtime->Step(0.5);  // some real time passes between the loss and the return
    const Json::DateTime lost = Now();
    runtime->App().SetFocus(false);
    // Moves the clock 30 s while the focus is away. An End dated at the return would be 30 s off,
    // far beyond the 0.05 s allowed below.
    runtime->Manual()->Advance(30);
    runtime->App().SetFocus(true);
    FixedSteps(3);
    ASSERT_TRUE(Settle());
    auto sent = Sent();
    // Calling back() on an empty vector is undefined, so this has to stop the test rather than
    // merely note a failure.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().ShakeTimeStatus, Entities::Enums::ShakeTimeStatus::End);
    EXPECT_NEAR(SecondsBetween(lost, sent.back().EndDate), 0, 0.05);
}

TEST_F(TimeShakeTest, FocusChangesBeforeTheFirstShakeChangeNothing) {
    Open();
    runtime->App().SetFocus(false);
    runtime->App().SetFocus(true);
    // Only 50 of the 100 readings are played, so the phone is still shaking after one second,
    // before any Continuation is due. The single report is the Start.
    Shake(100);
    FixedSteps(50);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_TRUE(Manager().IsRunning(Manager().listenForTimeShakeCoroutine)) << "still shaking";
}

// ---- replies

TEST_F(TimeShakeTest, AFailedReportShowsTheErrorPopupAndTheShakeGoesOn) {
    // Applies to the next request on the reports path only, which is the Start; later reports get
    // normal replies.
    server.FailNext(500, "Shake service down", kReports);
    Open();
    Shake(1000);
    FixedSteps(3);
    ASSERT_TRUE(Settle());
    auto log = ErrorLogger::Instance()->errorLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Method, "CheckShake");
    EXPECT_TRUE(Popup().isPopupOpen);
    EXPECT_TRUE(Manager().IsRunning(Manager().listenForTimeShakeCoroutine));
    // 260 steps are 5.2 s, enough to pass the Continuation at 5 s and well short of the one at 10
    // s.
    FixedSteps(260);
    ASSERT_TRUE(Settle());
    // The failed Start is not in the back end's journal; the Continuation is.
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u) << "the Continuation still goes";
    EXPECT_EQ(sent[0].ShakeTimeStatus, Entities::Enums::ShakeTimeStatus::Continuation);
    // Confirming the popup also frees the popup register, which would otherwise still name an
    // event.
    Popup().OnYesClick();
    EXPECT_EQ(Events().CurrentEvent, PopupEvents::NoEvent);
}

TEST_F(TimeShakeTest, ContinueWinnerAndEndRepliesChangeNothing) {
    // Status 0 is the one that ends a shake, and the tests for expiry use it. These three must
    // leave the listening, the popup and the vibration alone.
    for (int status : {1, 2, 3}) {
        SCOPED_TRACE(status);
        server.FailNext(200, "{\"ShakeTimeResponseStatus\":" + std::to_string(status) + "}",
                        kReports);
        Open();
        Shake(300);
        FixedSteps(3);
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(Manager().IsRunning(Manager().listenForTimeShakeCoroutine));
        EXPECT_FALSE(Popup().isPopupOpen);
        // The counter is not reset between rounds, so zero here speaks for the earlier statuses as
        // well.
        EXPECT_EQ(vibration->Count(), 0);
        Router().GoTo("/loading");
        server.Reset();
        game.held = FeedTests::RegisterGuest(*runtime, "device-time");
    }
}

// An expired shake ends without a finish: the card announces no reward.
TEST_F(TimeShakeTest, AnExpiredStartStopsVibratesAndGoesHomeWithoutAFinish) {
    server.FailNext(200, "{\"ShakeTimeResponseStatus\":0}", kReports);
    Open();
    // 20 s of readings, so the phone is still being shaken when the reply arrives and the stop can
    // only come from that reply.
    Shake(1000);
    FixedSteps(3);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Popup().isPopupOpen);
    EXPECT_FALSE(Manager().IsRunning(Manager().listenForTimeShakeCoroutine));
    EXPECT_EQ(vibration->Count(), 1);
    EXPECT_EQ(Popup().headerText->GetText(),
              LanguageManager::GetTranslation("shakeExpiredHeaderKey"));
    EXPECT_EQ(Popup().bodyText->GetText(), LanguageManager::GetTranslation("shakeExpiredBodyKey"));
    EXPECT_FALSE(Popup().noButtonObj->ActiveSelf());
    // Eight seconds, past the time a Continuation would have been due, so the empty list below
    // shows that the reporting stopped as well.
    FixedSteps(400);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Sent().empty()) << "no Continuation, no End after the expired Start";

    Popup().OnYesClick();
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(Router().IsCurrentRoute("/home"));
    EXPECT_EQ(Events().CurrentEvent, PopupEvents::NoEvent);
}

TEST_F(TimeShakeTest, AFailedOrExpiredEndIsCompletedButNotFinished) {
    for (bool expired : {false, true}) {
        SCOPED_TRACE(expired);
        Open();
        // Ten shaking steps and the twelve still ones that end the shake make 22, which the 3 and
        // 30 steps below cover.
        Shake(10);
        FixedSteps(3);
        ASSERT_TRUE(Settle());
        // Set only after the Start has been answered, so the forced reply meets the End.
        if (expired)
            server.FailNext(200, "{\"ShakeTimeResponseStatus\":0}", kReports);
        else
            server.FailNext(500, "End lost", kReports);
        FixedSteps(30);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(game.completed, std::vector<std::string>{kFeedShake});
        Manager().CloseTimeShake();
        EXPECT_EQ(finished, 0);
        EXPECT_TRUE(Router().IsCurrentRoute("/home"));
        // A popup left open would carry over into the next round.
        if (Popup().isPopupOpen) Popup().OnYesClick();
        runtime->RunFor(1);
        // Cleared once the second has let the leaving finish, so a mark made on the way out cannot
        // count for the next round.
        game.completed.clear();
        server.Reset();
        game.held = FeedTests::RegisterGuest(*runtime, "device-time");
    }
}

TEST_F(TimeShakeTest, ClosingBeforeTheEndIsAnsweredWaitsForTheReply) {
    Open();
    Shake(10);
    FixedSteps(3);
    ASSERT_TRUE(Settle());
    // Set after the Start was answered, so only the End is slow.
    server.SetDelay(std::chrono::milliseconds(200));
    FixedSteps(30);
    const std::string shown = Clock();
    // The close is remembered, not refused: the reply to the End then runs the finish callback and
    // goes home without a second call.
    Manager().CloseTimeShake();
    EXPECT_TRUE(Router().IsCurrentRoute(kRoute)) << "the End is still unanswered";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(timeAtFinish, shown);
    EXPECT_TRUE(Router().IsCurrentRoute("/home"));
}

// Timed by receipt: an End due while the Start is on the wire goes after its reply.
TEST_F(TimeShakeTest, TheEndNeverOvertakesTheStart) {
    server.SetDelay(std::chrono::milliseconds(150));
    Open();
    // The steps run without waiting for real time, so the End falls due, after about 22 of the 40,
    // while the Start is still held back for 150 ms.
    Shake(10);
    FixedSteps(40);
    // The first wait handles the reply to the Start, which lets the End go out; the second waits
    // for the reply to the End.
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Settle());
    std::vector<int> journal;
    for (const auto& r : server.Requests())
        if (r.path == kReports) journal.push_back(r.status);
    EXPECT_EQ(journal, (std::vector<int>{200, 200}));
    EXPECT_TRUE(Manager().HasRealFinish());
}

// ---- leaving

TEST_F(TimeShakeTest, LeavingResetsAndALateExpiredReplyRunsNothing) {
    // Keeps the Start unanswered until after the screen has been left, so its reply finds a screen
    // that is no longer timing.
    server.SetDelay(std::chrono::milliseconds(200));
    Open();
    Shake(1000);
    FixedSteps(3);
    server.FailNext(200, "{\"ShakeTimeResponseStatus\":0}", kReports);
    Router().GoTo("/home");
    EXPECT_EQ(game.completed, std::vector<std::string>{kFeedShake}) << "the reset marks it";
    // One call from opening the screen and one from leaving it.
    EXPECT_EQ(game.hides, (std::vector<bool>{false, false}));
    EXPECT_EQ(Events().CurrentEvent, PopupEvents::NoEvent);
    EXPECT_EQ(Manager().RoutineCount(), 0u);
    EXPECT_EQ(Clock(), "00:00.000");
    EXPECT_FALSE(Manager().OnShakeFinished) << "cleared";
    EXPECT_FALSE(Manager().skipButton->ActiveSelf());

    ASSERT_TRUE(Settle());
    runtime->RunFor(0.5);
    EXPECT_FALSE(Popup().isPopupOpen);
    EXPECT_EQ(vibration->Count(), 0);
    EXPECT_EQ(finished, 0);
    // With the callback cleared and the shake reset, closing a screen that has been left must not
    // report a finish.
    Manager().CloseTimeShake();
    EXPECT_EQ(finished, 0);
}

TEST_F(TimeShakeTest, ANonShakeRecordIsRefusedAndAShakeWithoutAnIdIsNotTimed) {
    // An empty record and a record of another kind. Enter is called directly, so the exception
    // reaches the test without passing through the router.
    for (RouteArgs wrong : {RouteArgs(), RouteArgs(std::make_shared<MenuParameters>())}) {
        EXPECT_THROW(Manager().Enter(wrong), ArgumentException);
    }
    // An empty id does not throw: the screen opens, logs a message and ignores the shakes that
    // follow.
    Open("");
    EXPECT_TRUE(engine::Log::Contains("opened without a shake"));
    Shake(50);
    FixedSteps(50);
    runtime->RunFor(0.2);
    EXPECT_TRUE(Sent().empty());
}

#ifndef NDEBUG
TEST_F(TimeShakeTest, TheDebugSkipReportsStartContinuationAndEndFourSecondsApart) {
    Open();
    Manager().SkipTimeShake();
    // Two gaps of four seconds make eight, and the extra half second lets the End go out. No
    // readings are queued, so all three reports come from the skip.
    runtime->RunFor(8.5);
    ASSERT_TRUE(Settle());
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_NEAR(SecondsBetween(sent[0].StartDate, sent[1].CurrentDate), 4, 0.05);
    EXPECT_NEAR(SecondsBetween(sent[1].CurrentDate, sent[2].EndDate), 4, 0.05);
}
#endif

}  // namespace
}  // namespace Vornak
