/*
 * Checks the order of the phases within a frame and how time reaches them. Step runs one frame of
 * a given length, while RunFrames, RunFor and RunUntil repeat frames by count, by time or until a
 * condition holds. The default clock moves only when stepped, which makes the expected times
 * exact; a runtime on the system clock is driven by Frame instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Journal.h"

using namespace engine;
using enginetest::Journal;
using ::testing::ElementsAre;

namespace {

class Ticker : public Component {
public:
    explicit Ticker(Journal& j) : j_(j) {}
    std::vector<double> fixedDeltas;

protected:
    void OnFixedStep() override {
        // During a fixed step the delta is the step's length, not the frame's, so it is recorded
        // here, inside the hook.
        fixedDeltas.push_back(Time().delta);
        j_.Add("OnFixedStep");
    }
    void OnFrame() override { j_.Add("OnFrame"); }
    void OnLateFrame() override { j_.Add("OnLateFrame"); }

private:
    Journal& j_;
};

TEST(FrameLoop, PhasesRunInOrder) {
    Runtime rt;
    Journal j;
    rt.CreateHiddenNode("T").AddComponent<Ticker>(j);
    rt.Step();  // Start
    // Value 0 is left out: the first phase hooked is Input. Component hooks such as OnFrame come
    // before the listeners of their phase, here EachFrame.
    for (std::size_t i = 1; i < kFramePhaseCount; ++i) {
        auto phase = static_cast<FramePhase>(i);
        rt.Hook(phase).Add([&j, phase] { j.Add(ToString(phase)); });
    }
    // Drops the lines of the starting frame, so that the list below holds one frame only.
    j.Take();
    rt.Step(0.02);
    EXPECT_THAT(j.Take(), ElementsAre("Input", "Dispatch", "Starts", "OnFixedStep", "FixedStep",
                                      "BeforeFrame", "OnFrame", "EachFrame", "Routines", "Tweens",
                                      "Animators", "OnLateFrame", "Late", "Layout", "Draw",
                                      "EndOfFrame", "Cleanup"));
    EXPECT_EQ(rt.Phase(), FramePhase::Idle);
}

TEST(FrameLoop, FixedStepsComeFromAnAccumulator) {
    Runtime rt;
    Journal j;
    Ticker& t = rt.CreateHiddenNode("T").AddComponent<Ticker>(j);
    rt.Step(0.001);  // Start
    t.fixedDeltas.clear();
    struct Case {
        double dt;
        std::size_t steps;
    };
    // 0.001 owed from the first frame, then: 0.051 -> 2 (0.011 left), 0.015 -> 1 (0.006), 0.01 -> 0
    // (0.016).
    for (Case c : {Case{0.05, 2}, Case{0.015, 1}, Case{0.01, 0}, Case{0.004, 1}}) {
        t.fixedDeltas.clear();
        rt.Step(c.dt);
        // In the last case 0.016 + 0.004 just reaches 0.02, which has to count as a whole step.
        EXPECT_EQ(t.fixedDeltas.size(), c.steps) << "dt " << c.dt;
        for (double d : t.fixedDeltas) EXPECT_DOUBLE_EQ(d, 0.02);
        EXPECT_DOUBLE_EQ(rt.Time().delta, c.dt);  // back to the frame's own after the steps
    }
    // At scale 0 no scaled time passes, so nothing is owed to fixed steps, while realDelta still
    // shows the frame's 0.1.
    rt.SetTimeScale(0);
    t.fixedDeltas.clear();
    rt.RunFrames(5, 0.1);
    EXPECT_TRUE(t.fixedDeltas.empty());
    EXPECT_DOUBLE_EQ(rt.Time().delta, 0);
    EXPECT_DOUBLE_EQ(rt.Time().realDelta, 0.1);
}

TEST(FrameLoop, ManualClockDrivesAllTimes) {
    Runtime rt;
    UtcTime start = rt.UtcNow();
    EXPECT_EQ(start, ManualClock::DefaultStart());
    rt.RunFor(2.0, 0.25);
    // 2.0 seconds in frames of 0.25 make 8 frames.
    EXPECT_EQ(rt.Time().frameCount, 8u);
    EXPECT_NEAR(rt.Time().time, 2.0, 1e-9);
    EXPECT_EQ(rt.UtcNow() - start, std::chrono::seconds(2));
    std::tm local = rt.LocalNow();  // tests run with TZ=UTC
    // tm_year counts from 1900, so 124 is the year 2024.
    EXPECT_EQ(local.tm_year, 124);
    EXPECT_EQ(local.tm_sec, 2);
    rt.Manual()->SetUtcNow(UtcTime(std::chrono::seconds(1800000000)));
    EXPECT_EQ(rt.UtcNow(), UtcTime(std::chrono::seconds(1800000000)));

    int frames = 0;
    EXPECT_TRUE(rt.RunUntil([&] { return ++frames > 3; }, 1.0));
    EXPECT_FALSE(rt.RunUntil([] { return false; }, 0.5, 0.1));
    // The first RunUntil ran 3 default frames: its condition was false three times and true on the
    // fourth check. The second used up its whole 0.5 seconds.
    EXPECT_NEAR(rt.Time().realTime, 2.0 + 3 * Runtime::kDefaultFrame + 0.5, 1e-9);
}

TEST(FrameLoop, SystemClockRunsRealFramesAndRefusesManualSteps) {
    Runtime rt(std::make_unique<SystemClock>());
    rt.Frame();
    rt.Frame();
    EXPECT_EQ(rt.Time().frameCount, 2u);
    EXPECT_GE(rt.Time().realTime, 0.0);
    EXPECT_EQ(rt.Manual(), nullptr);
    EXPECT_THROW(rt.Step(), std::logic_error);
    auto now = std::chrono::system_clock::now();
    EXPECT_LT(std::chrono::abs(rt.UtcNow() - now), std::chrono::seconds(5));
}

TEST(FrameLoop, LoadingASceneFromInsideAFrameMustBeDeferred) {
    Log::SetConsole(false);
    Runtime rt;
    // Registered so that the failure below comes from loading inside a frame. An unknown name
    // throws invalid_argument, which is itself a logic_error and would be caught as well.
    rt.Scenes().Register("S", [](Scene&) {});
    bool threw = false;
    rt.Hook(FramePhase::EachFrame).Add([&] {
        try {
            rt.Scenes().Load("S");
        } catch (const std::logic_error&) {
            threw = true;
        }
    });
    rt.Step();
    EXPECT_TRUE(threw);
    EXPECT_THROW(rt.Scenes().Load("Nope"), std::invalid_argument);
}

}  // namespace
