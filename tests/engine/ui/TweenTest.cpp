/*
 * Drives tweens, sequences and the animator by stepping the runtime's clock by hand, then checks
 * the values their setters wrote, the callbacks that ran and how many tweens are still live. No
 * real time passes, so each expected value follows from the sum of the steps so far. The later
 * tests cover the ways a tween ends early: a destroyed target, a throwing setter, a kill or a
 * replacement.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Group.h"
#include "engine/ui/Tweens.h"

namespace uitest {
namespace {

using ::testing::ElementsAre;
using TweenTest = UiFixture;

TEST_F(TweenTest, AChainOnTheManualClockHitsItsValuesAndCallbacksInOrder) {
    Node& n = Place(*canvasNode, "N", {0, 0}, {100, 100}).GetNode();
    auto& group = n.AddComponent<Group>();
    group.alpha = 0;
    Rect& rect = RectOf(n);
    std::vector<std::string> log;
    // Join starts together with the step before it, and the next append waits for the longer of
    // the two. The timeline is fade 0 to 0.5, move 0 to 1.0, callback at 1.0, interval to 1.5 and
    // scale to 2.0.
    auto seq = MakeSequence();
    seq.Append(Tweens::Fade(group, 1, 0.5).Ease(Ease::Linear).OnStart([&] {
           log.push_back("fade start");
       }))
        .Join(Tweens::AnchorX(rect, 100, 1.0).Ease(Ease::Linear))
        .AppendCallback([&] { log.push_back("moved"); })
        .AppendInterval(0.5)
        .Append(Tweens::Scale(rect, 2, 0.5).Ease(Ease::Linear).OnComplete([&] {
            log.push_back("scaled");
        }))
        .OnComplete([&] { log.push_back("done"); });

    rt.Step(0.25);
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);
    EXPECT_FLOAT_EQ(rect.anchorOffset.x, 25);
    rt.Step(0.25);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    rt.Step(0.5);
    EXPECT_FLOAT_EQ(rect.anchorOffset.x, 100);
    // At 1.0 s the move has ended and its callback has run, although the fade ended half a second
    // earlier.
    EXPECT_THAT(log, ElementsAre("fade start", "moved"));
    rt.Step(0.5);  // the interval
    EXPECT_FLOAT_EQ(rect.localScale.x, 1);
    rt.Step(0.25);
    EXPECT_FLOAT_EQ(rect.localScale.x, 1.5f);
    rt.Step(0.25);
    EXPECT_FLOAT_EQ(rect.localScale.x, 2);
    EXPECT_THAT(log, ElementsAre("fade start", "moved", "scaled", "done"));
    // A finished sequence is no longer active and leaves nothing in the system's live count.
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(Ui().Tweens().LiveCount(), 0u);
}

TEST_F(TweenTest, DelaysEasesLoopsAndTweensMadeMidFrame) {
    float v = 0;
    auto t = Tween::Float(0, 10, 1.0, [&](float x) { v = x; }).Delay(0.5).Ease(Ease::Linear);
    rt.Step(0.5);
    EXPECT_EQ(v, 0);
    // One second has passed in all: half went on the delay and half on the tween, so v is half of
    // 10.
    rt.Step(0.5);
    EXPECT_FLOAT_EQ(v, 5);

    // The overshooting ease-out passes its end before it settles.
    float peak = 0, back = 0;
    Tween::Float(0, 1, 1.0, [&](float x) {
        peak = std::max(peak, x), back = x;
    }).Ease(Ease::OutBack);
    rt.RunFor(1.0, 0.05);
    EXPECT_GT(peak, 1.05f);
    EXPECT_FLOAT_EQ(back, 1);

    float yoyo = 0;
    int completions = 0;
    // Each of the two loops lasts 0.5 s, so the value is 0.5 at 0.25 s, 0.5 again at 0.75 s on the
    // return, and 0 at 1.0 s. OnComplete runs once for the whole tween, not once per loop.
    Tween::Float(0, 1, 0.5, [&](float x) { yoyo = x; })
        .Ease(Ease::Linear)
        .Loops(2, LoopType::Yoyo)
        .OnComplete([&] { ++completions; });
    rt.Step(0.25);
    EXPECT_FLOAT_EQ(yoyo, 0.5f);
    rt.Step(0.5);
    EXPECT_FLOAT_EQ(yoyo, 0.5f);  // on the way back
    rt.Step(0.25);
    EXPECT_FLOAT_EQ(yoyo, 0);
    EXPECT_EQ(completions, 1);

    // An endless loop after a lead-in in a sequence goes on looping.
    float lead = 0, pulse = 0;
    auto endless = Tween::Float(0, 1, 0.5, [&](float x) { pulse = x; }).Ease(Ease::Linear);
    endless.Loops(-1);
    auto outer = MakeSequence();
    outer.Append(Tween::Float(0, 1, 0.5, [&](float x) { lead = x; }).Ease(Ease::Linear))
        .Append(endless);
    // The lead-in takes 0.5 s, three full loops take 1.5 s, and the last 0.25 s leaves the pulse
    // halfway. The tolerance allows for rounding summed over many small steps.
    rt.RunFor(0.5 + 3 * 0.5 + 0.25, 0.05);
    EXPECT_FLOAT_EQ(lead, 1);
    EXPECT_NEAR(pulse, 0.5f, 1e-4f);
    EXPECT_TRUE(outer.IsActive());

    // Started during Update: moves from the next frame, so it ends a duration later.
    Node& n = rt.CreateHiddenNode("Starter");
    struct Starter : Component {
        float value = 0;
        bool started = false;
        void OnFrame() override {
            // OnFrame runs again on later frames, so the flag keeps it from starting a second
            // tween.
            if (started) return;
            started = true;
            // The setter writes through this, so the tween is tied to the component as its target
            // and ends if the component is destroyed.
            Tween::Float(0, 1, 0.5, [this](float x) { value = x; })
                .Ease(Ease::Linear)
                .Target(*this);
        }
    };
    auto& s = n.AddComponent<Starter>();
    rt.Step(0.1);  // Start, then Update starts the tween
    EXPECT_EQ(s.value, 0);
    // The frame that made the tween does not count towards it: four steps of 0.1 out of 0.5 give
    // 0.8, and the fifth gives 1.
    rt.RunFor(0.4, 0.1);
    EXPECT_FLOAT_EQ(s.value, 0.8f);
    rt.Step(0.1);
    EXPECT_FLOAT_EQ(s.value, 1);
}

TEST_F(TweenTest, ADestroyedTargetKillsItsTweensWithoutCallbacks) {
    Node& n = Place(*canvasNode, "N", {0, 0}, {100, 100}).GetNode();
    auto& image = n.AddComponent<ui::Image>();
    int calls = 0;
    Tweens::Fade(image, 0, 1).OnComplete([&] { ++calls; });
    auto seq = MakeSequence();
    seq.Append(Tweens::Fill(image, 0, 1)).AppendCallback([&] { ++calls; }).OnComplete([&] {
        ++calls;
    });
    // The fade gets its target from the image it works on, but the sequence with its own callbacks
    // is tied to the node here.
    seq.Target(n);
    rt.Step(0.5);
    n.Destroy();
    // Runs well past the one-second ends of both, so a surviving completion callback would have
    // shown up in calls.
    rt.RunFor(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Ui().Tweens().LiveCount(), 0u);
}

TEST_F(TweenTest, AThrowingStepKillsOnlyItsTweenWithOneLogLine) {
    Node& n = Place(*canvasNode, "N", {0, 0}, {100, 100}).GetNode();
    Ref<Group> gone = n.AddComponent<Group>();
    // Empties the log ring so that the count at the end covers this test's lines only.
    Log::ClearRing();
    // The setter reaches the view through a Ref, not through the tween's target.
    auto stale = Tween::Float(1, 0, 1, [gone](float a) { gone->alpha = a; });
    auto seq = MakeSequence();
    float inSeq = 0;
    seq.Append(Tween::Float(0, 1, 0.5, [gone](float a) { gone->alpha = a; }))
        .Join(Tween::Float(0, 1, 0.5, [&](float v) { inSeq = v; }));
    float after = 0;
    int done = 0;
    Tween::Float(0, 1, 0.5, [&](float v) { after = v; }).Ease(Ease::Linear).OnComplete([&] {
        ++done;
    });
    // From here on both setters that use the Ref throw when stepped, while the two that write to
    // locals keep working.
    n.Destroy();
    rt.RunFor(1.0, 0.1);
    EXPECT_FLOAT_EQ(after, 1);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(inSeq, 1);  // its neighbour in the sequence goes on
    EXPECT_FALSE(stale.IsActive());
    // One line comes from the lone tween and one from the step inside the sequence. Over ten
    // frames the count stays at two because a tween is killed at its first throw.
    EXPECT_EQ(Log::Count("Exception in tween step"), 2u);
    EXPECT_EQ(Ui().Tweens().LiveCount(), 0u);
}

TEST_F(TweenTest, KillByTargetAndReplacingOnTheSameProperty) {
    Node& n = Place(*canvasNode, "N", {0, 0}, {100, 100}).GetNode();
    auto& g = n.AddComponent<Group>();
    Rect& r = RectOf(n);
    int fadeOutDone = 0, fadeInDone = 0;
    Tweens::Fade(g, 0, 1).OnComplete([&] { ++fadeOutDone; });
    auto move = Tweens::AnchorY(r, 50, 1);
    // The old fade would have ended within the next run, so its callback count of zero shows that
    // being replaced does not count as completing.
    rt.Step(0.5);
    // A new fade replaces the old one; the move on another property goes on.
    Tweens::Fade(g, 1, 0.5).Replacing().OnComplete([&] { ++fadeInDone; });
    rt.RunFor(1);
    EXPECT_EQ(fadeOutDone, 0);
    EXPECT_EQ(fadeInDone, 1);
    EXPECT_FLOAT_EQ(g.alpha, 1);
    EXPECT_FLOAT_EQ(r.anchorOffset.y, 50);

    auto a = Tweens::AnchorX(r, 10, 1);
    auto b = Tweens::Scale(r, 3, 1);
    // With a property name only the tweens of that target on that property are killed; without
    // one, all that are left on the target go.
    Tween::Kill(r, "scale");
    EXPECT_TRUE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    Tween::Kill(r);
    EXPECT_FALSE(a.IsActive());
    // Kill with completion jumps to the end.
    float v = 0;
    // No step runs here: the kill itself writes the end value through the setter.
    Tween::Float(0, 4, 1, [&](float x) { v = x; }).Kill(true);
    EXPECT_EQ(v, 4);
}

TEST_F(TweenTest, AnimatorPlaysClipsTakesTriggersAndCallsBoundEvents) {
    Node& popup = Place(*canvasNode, "Popup", {0, 0}, {100, 100}).GetNode();
    auto& group = popup.AddComponent<Group>();
    auto& anim = popup.AddComponent<Animator>();
    // A clip does not hold a running tween but a function that builds the sequence for the node it
    // is given. Close also carries an event at 0.5 s, its very end, which reaches the code through
    // the name passed to Bind.
    AnimationClip open{0.5,
                       false,
                       [](Node& n) {
                           return MakeSequence().Append(
                               Tweens::Fade(*n.GetComponent<Group>(), 1, 0.5).Ease(Ease::Linear));
                       },
                       {}};
    AnimationClip close{0.5,
                        false,
                        [](Node& n) {
                            return MakeSequence().Append(
                                Tweens::Fade(*n.GetComponent<Group>(), 0, 0.5).Ease(Ease::Linear));
                        },
                        {{0.5, "DisablePopup"}}};
    anim.states = {{"Open", open}, {"Close", close}};
    anim.transitions = {{"Open", "Close", {{AnimatorCondition::Mode::Trigger, "Close"}}, false}};
    group.alpha = 0;
    int disabled = 0;
    std::vector<std::string> ended;
    anim.Bind("DisablePopup", [&] { ++disabled; });
    anim.stateEnded.Add([&](const std::string& s) { ended.push_back(s); });
    anim.Play("Open");

    rt.RunFor(0.5, 0.125);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_THAT(ended, ElementsAre("Open"));
    // The trigger is only noted here; the change to Close happens in the next step.
    anim.SetTrigger("Close");
    rt.Step(0.125);
    EXPECT_EQ(anim.CurrentState(), "Close");
    anim.speed = 2;  // the rest of the clip plays twice as fast
    // At speed 2 these 0.25 s cover 0.5 s of clip time, enough to reach the end and the event
    // there.
    rt.RunFor(0.25, 0.125);
    EXPECT_FLOAT_EQ(group.alpha, 0);
    EXPECT_EQ(disabled, 1);
    EXPECT_THAT(ended, ElementsAre("Open", "Close"));

    auto& fake = popup.AddChild("Toggle").AddComponent<RecordingAnimator>();
    int calls = 0;
    fake.Bind("DisablePopup", [&] { ++calls; });
    fake.SetTrigger("Selected");
    fake.SetBool("Spin", true);
    fake.FireEvent("DisablePopup");
    // The recorder lists the trigger and the bool, but neither Bind nor FireEvent; the fired event
    // still reaches the bound callback.
    EXPECT_THAT(fake.calls, ElementsAre("SetTrigger Selected", "SetBool Spin true"));
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace uitest
