/*
 * Runs coroutine routines on a component and checks when they start, in which frame phase each
 * wait resumes, and what ends them: a stop call, the loss of their host, an exception or being
 * dropped unstarted. The fixture builds a runtime with one scene whose host owns the routines;
 * these write to a journal, which the tests drain between frames. Flags set by destructors and
 * counters raised by a cancelled wait show from outside when a routine's frame goes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Journal.h"

using namespace engine;
using enginetest::Journal;
using ::testing::ElementsAre;

namespace {

// Sets its flag when the routine frame holding it is destroyed.
struct Sentinel {
    // The flags are locals of a test body while the runtime belongs to the fixture and lives
    // longer. A test must therefore end each guarded routine before its flag goes out of scope, or
    // the destructor writes to a dead variable.
    bool* gone;
    ~Sentinel() { *gone = true; }
};

class Host : public Component {};

class Routines : public ::testing::Test {
public:
    Routines() {
        Log::SetConsole(false);
        // The log is static and so shared between tests; lines left by an earlier one could
        // satisfy a later Contains or upset a Count.
        Log::ClearRing();
        // Each load of "S" runs this builder again and points node and host at the new objects.
        // Tests rely on that to go on after destroying or switching off the old ones.
        rt.Scenes().Register("S", [this](Scene& s) {
            node = &s.Add("Host");
            host = &node->AddComponent<Host>();
        });
        rt.Scenes().Load("S");
    }
    std::string Stamp() const {
        return std::string(ToString(rt.Phase())) + " " + std::to_string(rt.Time().frameCount);
    }
    Runtime rt;
    // A raw pointer that is not cleared when its object is destroyed; load "S" again before using
    // it.
    Node* node = nullptr;
    Host* host = nullptr;
    Journal journal;
};

// Calling this already runs the body up to its first wait; StartRoutine takes over what is left.
// With n = 2, "tick 0" comes from the call, "tick 1" from the first frame and "done" from the
// second. With n = 0 it never suspends.
Routine Ticks(Journal& j, int n) {
    for (int i = 0; i < n; ++i) {
        j.Add("tick " + std::to_string(i));
        co_await Wait::NextFrame();
    }
    j.Add("done");
}

TEST_F(Routines, StartRunsAtOnceUpToTheFirstWait) {
    RoutineHandle h = host->StartRoutine(Ticks(journal, 2));
    EXPECT_THAT(journal.Take(), ElementsAre("tick 0"));
    EXPECT_TRUE(host->IsRunning(h));
    rt.Step();
    EXPECT_THAT(journal.Take(), ElementsAre("tick 1"));
    rt.Step();
    EXPECT_THAT(journal.Take(), ElementsAre("done"));
    EXPECT_FALSE(host->IsRunning(h));
    EXPECT_EQ(host->RoutineCount(), 0u);
    // One that never waits is over before StartRoutine sees it.
    EXPECT_FALSE(host->StartRoutine(Ticks(journal, 0)));
}

// Each wait kind, started between frames, with frames of 0.01 s: where and when it resumes.
TEST_F(Routines, EachWaitResumesInItsPhase) {
    Node& parent = rt.Scenes().ActiveScene()->Add("Parent");
    Node& watched = parent.AddChild("Watched");
    watched.SetActive(false);
    parent.SetActive(false);
    rt.Scenes().Register("Extra", [](Scene&) {});
    auto note = [this](std::string what) -> std::function<void()> {
        return [this, what] { journal.Add(what + ": " + Stamp()); };
    };
    // The coroutine lambdas here capture nothing and take what they need as parameters. Parameters
    // are copied into the coroutine frame, whereas captures stay in the lambda object, which may
    // be gone when the routine resumes.
    auto run = [](std::function<void()> after, int kind, Ref<Node> watched) -> Routine {
        Runtime& rt = *Runtime::Current();
        switch (kind) {
            case 0:
                co_await Wait::NextFrame();
                break;
            case 1:
                co_await Wait::EndOfFrame();
                break;
            case 2:
                co_await Wait::FixedStep();
                break;
            case 3:
                // Two frames of 0.01 s give only 0.02 s, so this wait and the realtime one both
                // end in frame 3.
                co_await Wait::Seconds(0.025);
                break;
            case 4:
                co_await Wait::Realtime(0.025);
                break;
            case 5:
                co_await Wait::Until([&rt] { return rt.Time().frameCount >= 2; });
                break;
            case 6:
                co_await Wait::While([&rt] { return rt.Time().frameCount < 2; });
                break;
            case 7:
                co_await Wait::ObjectActive(watched);
                break;
            case 8:
                // The awaiting routine goes on in the same phase and frame in which its child
                // finishes, so its stamp equals that of a plain NextFrame.
                co_await [](int) -> Routine { co_await Wait::NextFrame(); }(0);
                break;
            case 9:
                // The load completes at the end of frame 1, after that frame's Routines phase, so
                // the routine resumes in frame 2.
                co_await rt.Scenes().LoadInBackground("Extra", LoadSceneMode::Additive);
                break;
        }
        after();
    };
    const char* names[] = {"NextFrame", "EndOfFrame", "FixedStep",    "Seconds", "Realtime",
                           "Until",     "While",      "ObjectActive", "child",   "scene load"};
    for (int kind = 0; kind < 10; ++kind)
        host->StartRoutine(run(note(names[kind]), kind, Ref(watched)));
    // EachFrame comes before Routines within a frame, so the flag set here in frame 2 is seen by
    // the waiting routine in that same frame.
    rt.Hook(FramePhase::EachFrame).Add([&] {
        if (rt.Time().frameCount == 2)
            watched.SetActive(true);  // own flag only; the parent stays off
    });
    rt.RunFrames(3, 0.01);
    // Entries come by frame, then by phase: Routines before EndOfFrame in frame 1, FixedStep
    // before Routines in frame 2. Within one phase they follow the order in which the routines
    // were started.
    EXPECT_THAT(journal.Take(), ElementsAre("NextFrame: Routines 1", "child: Routines 1",
                                            "EndOfFrame: EndOfFrame 1", "FixedStep: FixedStep 2",
                                            "Until: Routines 2", "While: Routines 2",
                                            "ObjectActive: Routines 2", "scene load: Routines 2",
                                            "Seconds: Routines 3", "Realtime: Routines 3"));
    // The node is still inactive in the hierarchy although its wait has ended, which shows that
    // ObjectActive looks at the node's own flag.
    EXPECT_FALSE(watched.ActiveInHierarchy());
}

TEST_F(Routines, GameTimeFollowsTheTimeScaleRealTimeDoesNot) {
    auto after = [](Journal& j, bool real, std::string label) -> Routine {
        if (real)
            co_await Wait::Realtime(1);
        else
            co_await Wait::Seconds(1);
        j.Add(label + " " + std::to_string(Runtime::Current()->Time().frameCount));
    };
    // Each frame of 0.1 s now adds 0.05 s of game time. One second takes 20 frames in game time
    // but 10 in real time, and the 20 frames leave the clocks at 1.0 and 2.0.
    rt.SetTimeScale(0.5);
    host->StartRoutine(after(journal, false, "game"));
    host->StartRoutine(after(journal, true, "real"));
    rt.RunFrames(20, 0.1);
    EXPECT_THAT(journal.Take(), ElementsAre("real 10", "game 20"));
    EXPECT_NEAR(rt.Time().time, 1.0, 1e-9);
    EXPECT_NEAR(rt.Time().realTime, 2.0, 1e-9);
}

// No Step is run here: a condition that is already true lets the routine pass without suspending.
TEST_F(Routines, UntilThatAlreadyHoldsDoesNotWait) {
    auto r = [](Journal& j) -> Routine {
        co_await Wait::Until([] { return true; });
        j.Add("through");
    };
    host->StartRoutine(r(journal));
    EXPECT_THAT(journal.Take(), ElementsAre("through"));
}

// Loops without end, so it can only be ended from outside, and then the Sentinel reports that its
// frame was destroyed.
Routine Guarded(bool* gone, Journal& j) {
    Sentinel s{gone};
    for (;;) {
        co_await Wait::NextFrame();
        j.Add("resumed");
    }
}

TEST_F(Routines, StopByHandleNameOrAll) {
    bool a = false, b = false, c = false, d = false;
    RoutineHandle ha = host->StartRoutine(Guarded(&a, journal));
    host->StartRoutine("bar", Guarded(&b, journal));
    host->StartRoutine("bar", Guarded(&c, journal));
    host->StartRoutine(Guarded(&d, journal));
    host->StopRoutine(ha);
    EXPECT_TRUE(a);
    // Names need not be unique; stopping by name ends both routines called "bar". The flags are
    // set without a Step, so the frames are destroyed inside the call.
    host->StopRoutine("bar");
    EXPECT_TRUE(b && c);
    EXPECT_FALSE(d);
    rt.Step();
    // Only the fourth routine is left to resume, hence a single entry.
    EXPECT_THAT(journal.Take(), ElementsAre("resumed"));
    host->StopAllRoutines();
    EXPECT_TRUE(d);
    host->StopRoutine(ha);  // stale handle: harmless
    rt.Step();
    EXPECT_TRUE(journal.Take().empty());
}

TEST_F(Routines, RoutinesStopWithTheirOwner) {
    struct Case {
        const char* what;
        std::function<void(Routines&)> act;
        // True where the owner goes only at the end of the next frame, so the routine is resumed
        // once more before it is destroyed.
        bool atEndOfFrame = false;
    };
    std::vector<Case> cases = {
        {"component disabled", [](Routines& t) { t.host->SetEnabled(false); }},
        {"node deactivated", [](Routines& t) { t.node->SetActive(false); }},
        {"parent deactivated",
         [](Routines& t) {
             Node& p = t.rt.Scenes().ActiveScene()->Add("P");
             t.node->SetParent(&p);
             p.SetActive(false);
         }},
        {"component destroyed", [](Routines& t) { Destroy(t.host); }},
        {"node destroyed", [](Routines& t) { Destroy(t.node); }},
        {"scene unloaded", [](Routines& t) { t.rt.Scenes().LoadScene("S"); }, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case has disabled or destroyed the host, so each case starts from a newly
        // built scene.
        rt.Scenes().Load("S");
        bool gone = false;
        host->StartRoutine(Guarded(&gone, journal));
        // Resumes the routine once and drops its entry, so that the action hits it in the middle
        // of its loop and later entries can be counted from zero.
        rt.Step();
        journal.Take();
        c.act(*this);
        // Checked before any Step: the immediate cases must have destroyed the frame within the
        // action itself, while the scene change must not have done so yet.
        EXPECT_EQ(gone, !c.atEndOfFrame);
        rt.Step();
        EXPECT_TRUE(gone);
        EXPECT_EQ(journal.Take().size(), c.atEndOfFrame ? 1u : 0u);
        rt.Step();
        EXPECT_TRUE(journal.Take().empty());
    }
    // Coming back does not restart them.
    rt.Scenes().Load("S");
    bool gone = false;
    host->StartRoutine(Guarded(&gone, journal));
    host->SetEnabled(false);
    host->SetEnabled(true);
    rt.Step();
    EXPECT_TRUE(gone);
    EXPECT_TRUE(journal.Take().empty());
}

TEST_F(Routines, NestedRoutinesDieTogether) {
    bool outer = false, inner = false;
    auto child = [](bool* gone) -> Routine {
        Sentinel s{gone};
        // Far longer than the test runs, so the child cannot finish by itself and set its flag
        // that way.
        co_await Wait::Seconds(100);
    };
    auto parent = [](bool* gone, bool* childGone, decltype(child) make) -> Routine {
        Sentinel s{gone};
        co_await make(childGone);
    };
    host->StartRoutine(parent(&outer, &inner, child));
    rt.Step();
    Destroy(node);
    EXPECT_TRUE(outer);
    EXPECT_TRUE(inner);
}

TEST_F(Routines, ARoutineThatTurnsOffItsOwnHostStopsAtItsNextWait) {
    bool gone = false;
    auto r = [](bool* gone, Journal& j, Ref<Node> self) -> Routine {
        Sentinel s{gone};
        co_await Wait::NextFrame();
        self->SetActive(false);
        j.Add("still running");  // code up to the next wait still runs
        // This condition already holds and would normally let the routine pass. Since its host is
        // off, the routine ends on reaching the wait instead, so "never" is not written.
        co_await Wait::Until([] { return true; });
        j.Add("never");
    };
    host->StartRoutine(r(&gone, journal, Ref(node)));
    rt.Step();
    EXPECT_TRUE(gone);
    EXPECT_THAT(journal.Take(), ElementsAre("still running"));

    // The old node is inactive and would refuse a new routine, so the scene is built afresh.
    rt.Scenes().Load("S");
    gone = false;
    auto killer = [](bool* gone, Ref<Node> self) -> Routine {
        Sentinel s{gone};
        co_await Wait::EndOfFrame();
        // A routine may destroy its own node: its frame stays alive up to the next wait, and is
        // gone by the end of the same Step.
        Destroy(self);
        co_await Wait::NextFrame();
    };
    host->StartRoutine(killer(&gone, Ref(node)));
    rt.Step();
    EXPECT_TRUE(gone);
}

TEST_F(Routines, AnExceptionEndsTheRoutineAndItsAwaitersWithOneLogLine) {
    auto failing = [](Journal& j) -> Routine {
        co_await Wait::NextFrame();
        j.Add("child throws");
        throw std::runtime_error("bad reply");
    };
    auto awaiting = [](Journal& j, decltype(failing) make) -> Routine {
        co_await make(j);
        j.Add("never");
    };
    auto catching = [](Journal& j, decltype(failing) make) -> Routine {
        // What an awaiting routine sees is RoutineFailed, not the runtime_error thrown in the
        // child. Uncaught, it ends the awaiter too; caught, the awaiter carries on.
        try {
            co_await make(j);
        } catch (const RoutineFailed&) {
            j.Add("caught");
        }
    };
    host->StartRoutine("outer", awaiting(journal, failing));
    host->StartRoutine("careful", catching(journal, failing));
    host->StartRoutine(Ticks(journal, 3));
    // Drops the "tick 0" written when Ticks was called, so the list below starts with the first
    // frame.
    journal.Take();
    rt.RunFrames(3);
    EXPECT_THAT(journal.Take(),
                ElementsAre("child throws", "child throws", "caught", "tick 1", "tick 2", "done"));
    // One line for each of the two failing children; the awaiter that ends with its child adds
    // none of its own.
    EXPECT_EQ(Log::Count("bad reply"), 2u);
    EXPECT_TRUE(Log::Contains("Exception in routine"));
    EXPECT_TRUE(Log::Contains("(awaited by 'outer'): bad reply"));
    EXPECT_EQ(host->RoutineCount(), 0u);

    auto predicate = [](Journal& j) -> Routine {
        co_await Wait::Until([]() -> bool { throw std::runtime_error("pred broke"); });
        j.Add("never");
    };
    // It fails while first run, before StartRoutine can name it.
    host->StartRoutine("pred", predicate(journal));
    EXPECT_TRUE(Log::Contains("Exception in routine '"));
    // The name logged is the one taken from the function, here a lambda inside the test body, and
    // not "pred".
    EXPECT_TRUE(Log::Contains("TestBody()::<lambda>': pred broke"));
    EXPECT_TRUE(journal.Take().empty());
}

// Holds pointers to the test's own variables, so the test can steer and observe a wait that lives
// inside a routine's frame. Ready is polled until it returns true; Cancelled is called when the
// routine is stopped while still waiting.
struct CountingWait final : FrameWait {
    explicit CountingWait(int* cancelled, bool* ready) : cancelled_(cancelled), ready_(ready) {}
    bool Ready() override { return *ready_; }
    void Cancelled() override { ++*cancelled_; }
    int* cancelled_;
    bool* ready_;
};

TEST_F(Routines, CustomWaitsArePolledAndToldWhenCancelled) {
    int cancelled = 0;
    bool ready = false;
    auto r = [](int* c, bool* ready, Journal& j) -> Routine {
        co_await CountingWait(c, ready);
        j.Add("ready");
    };
    host->StartRoutine(r(&cancelled, &ready, journal));
    rt.RunFrames(2);
    ready = true;
    rt.Step();
    EXPECT_THAT(journal.Take(), ElementsAre("ready"));
    // A wait that ended by becoming ready is not reported as cancelled.
    EXPECT_EQ(cancelled, 0);
    ready = false;
    host->StartRoutine(r(&cancelled, &ready, journal));
    host->StopAllRoutines();
    EXPECT_EQ(cancelled, 1);
    // A Routine nobody started is stopped when dropped.
    { Routine loose = r(&cancelled, &ready, journal); }
    // The count rises although StartRoutine was not called, because creating the routine had
    // already run it as far as the wait.
    EXPECT_EQ(cancelled, 2);
}

TEST_F(Routines, AnInactiveHostRefusesRoutines) {
    bool gone = false;
    host->SetEnabled(false);
    EXPECT_FALSE(host->StartRoutine("refused", Guarded(&gone, journal)));
    // The body had run up to its first wait before the host refused it, so the Sentinel existed
    // and the refusal had to destroy the frame.
    EXPECT_TRUE(gone);
    EXPECT_TRUE(Log::Contains("Routine 'refused' not started: Host on 'Host' is not active"));
}

TEST_F(Routines, DefaultNamesComeFromTheFunction) {
    host->StartRoutine(Ticks(journal, 5));
    host->StopRoutine("Ticks");
    EXPECT_EQ(host->RoutineCount(), 0u);
}

}  // namespace

namespace {

// A wait on a node that is gone could never be met. It fails with an exception at the next poll
// rather than leaving the routine waiting for good.
TEST_F(Routines, WaitingOnANodeThatIsDestroyedEndsTheRoutine) {
    Node& other = rt.Scenes().ActiveScene()->Add("Other");
    other.SetActive(false);
    auto r = [](Ref<Node> n, Journal& j) -> Routine {
        co_await Wait::ObjectActive(n);
        j.Add("never");
    };
    host->StartRoutine("watch", r(Ref(other), journal));
    Destroy(&other);
    rt.Step();
    EXPECT_TRUE(journal.Take().empty());
    EXPECT_TRUE(Log::Contains(
        "Exception in routine 'watch': the node awaited to become active was destroyed"));
    EXPECT_EQ(host->RoutineCount(), 0u);
}

// The start-up shape: the boot scene loads "Main" beside itself, waits for it,
// then unloads itself.
class Boot : public Component {
protected:
    void OnStarted() override { StartRoutine("boot", Run()); }
    Routine Run() {
        SceneOperation load =
            GetRuntime().Scenes().LoadInBackground("Main", LoadSceneMode::Additive);
        while (!load.Done()) co_await Wait::NextFrame();
        // The routine belongs to the scene it unloads. The scene goes at the end of the frame, so
        // the body can finish first.
        GetRuntime().Scenes().UnloadScene("Boot");
    }
};

TEST(BootFlow, BootLoadsMainThenUnloadsItself) {
    Runtime rt;
    rt.Scenes().Register("Boot", [](Scene& s) { s.Add("Boot").AddComponent<Boot>(); });
    rt.Scenes().Register("Main", [](Scene& s) { s.Add("Main"); });
    rt.Scenes().Load("Boot");
    // Both halves are needed: at the start one scene is loaded, but it is Boot, and while Main
    // stands beside Boot the count is 2.
    EXPECT_TRUE(rt.RunUntil(
        [&] { return rt.Scenes().LoadedCount() == 1 && rt.Scenes().GetScene("Main"); }, 1.0));
    EXPECT_EQ(rt.Scenes().ActiveScene()->Name(), "Main");
    EXPECT_EQ(rt.Time().frameCount,
              2u);  // Main built at the end of the first, Boot gone at the end of the second
}

}  // namespace
