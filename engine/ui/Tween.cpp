/*
 * Steps tweens through time, groups them into sequences and runs them once a frame.
 * TweenRunner::Update hands each live tween its new total elapsed time through AdvanceTo; Step
 * turns that into a loop index and a time within the loop, then calls Seek to apply it. A Sequence
 * is itself a tween whose Seek advances its children, so the runner leaves owned tweens alone.
 * Killing only marks a tween, and Update drops it later.
 */
#include "engine/ui/Tween.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ExceptionBoundary.h"
#include "engine/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Tween::SetTarget(const Object* target) {
    hasTarget_ = target != nullptr;
    targetPtr_ = target;
    target_ = target ? Ref<Object>(const_cast<Object*>(target)) : Ref<Object>();
}

double Tween::TotalDuration() const {
    // An endless tween has no end to add up. Otherwise loops of 0 counts as one: delay 1, duration
    // 2 and 3 loops give 7.
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + duration * std::max(loops, 1);
}

bool Tween::Call(const std::function<void()>& f, const char* what) {
    if (!f) return true;
    if (TargetGone()) {
        killed_ = true;
        return false;
    }
    ExceptionBoundary::Guard(what, f);
    // The callback may have killed the tween or destroyed its target, so callers must stop when
    // this is false.
    return !killed_ && !TargetGone();
}

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    // Jumping to the end applies the final state and runs onComplete before the tween is marked.
    // An endless tween has no final state, so it just stops.
    if (complete && loops >= 0) AdvanceTo(std::max(elapsed_, TotalDuration()));
    killed_ = true;
}

void Tween::Rewind() {
    elapsed_ = 0;
    loopTime_ = 0;
    loopIndex_ = 0;
    complete_ = false;
    // begun_ and started_ stay set, so Begin and onStart do not run a second time.
    if (begun_) Seek(0, 0, false);
}

void Tween::AdvanceTo(double elapsed) {
    if (!IsActive()) return;
    // A throwing setter (say, through a Ref to a destroyed view) would throw
    // again on every step: the tween ends here, with the one log line.
    if (!ExceptionBoundary::Guard("tween step", [&] { Step(elapsed); })) killed_ = true;
}

void Tween::Step(double elapsed) {
    if (TargetGone()) {
        killed_ = true;
        return;
    }
    // Time never runs backwards here; only Rewind lowers elapsed_.
    elapsed_ = std::max(elapsed_, elapsed);
    if (elapsed_ < delay) return;
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    if (!started_) {
        started_ = true;
        if (!Call(onStart, "tween start")) return;
    }
    double local = elapsed_ - delay;
    bool final = false;
    long index = 0;
    double t = 0;
    if (duration <= 0) {
        final = loops >= 0;
        t = duration;
    } else if (std::isinf(duration)) {
        // A sequence holding an endless loop: one loop that never ends (its
        // index would be 0 × infinity).
        t = local;
    } else {
        // The end needs its own case: with duration 2 and 3 loops, local 6 would divide to index 3
        // at time 0, but must be index 2 at time 2. Before that, local 5.5 gives index 2 and t
        // 1.5.
        if (loops >= 0 && local >= duration * std::max(loops, 1)) {
            final = true;
            index = std::max(loops, 1) - 1;
            t = duration;
        } else {
            index = static_cast<long>(std::floor(local / duration));
            t = local - index * duration;
        }
    }
    if (index != loopIndex_) {
        // Finish the loop under way, then start the new one from its beginning.
        Seek(loopTime_, duration, loopType == LoopType::Yoyo && (loopIndex_ % 2) == 1);
        if (loopType == LoopType::Restart) {
            // Rewind sets elapsed_ to 0, which would make the tween play its delay and past loops
            // again.
            double keepElapsed = elapsed_;
            Rewind();
            elapsed_ = keepElapsed;
        }
        loopIndex_ = index;
        loopTime_ = 0;
    }
    Seek(loopTime_, t, loopType == LoopType::Yoyo && (index % 2) == 1);
    loopTime_ = t;
    if (TargetGone()) {
        killed_ = true;
        return;
    }
    if (!Call(onUpdate, "tween update")) return;
    if (final) {
        // Set before the callback, so onComplete already sees a finished tween.
        complete_ = true;
        Call(onComplete, "tween completion");
    }
}

// ---- sequences ----

void Sequence::Place(double at, std::shared_ptr<Tween> t) {
    if (!t) return;
    t->SetOwned();
    // The longest item decides the length. After appending 2 seconds at 0 and joining 3, duration
    // is 3, so the next Append starts at 3. An endless child makes it infinite.
    duration = std::max(duration, at + t->TotalDuration());
    items_.push_back({at, std::move(t), {}, false});
}

void Sequence::Append(std::shared_ptr<Tween> t) {
    // Saved before Place extends duration, so that Join starts together with this tween and not
    // after it.
    lastAppend_ = duration;
    Place(duration, std::move(t));
}

void Sequence::Join(std::shared_ptr<Tween> t) {
    Place(lastAppend_, std::move(t));
}

void Sequence::Insert(double at, std::shared_ptr<Tween> t) {
    Place(at, std::move(t));
}

void Sequence::InsertCallback(double at, std::function<void()> f) {
    duration = std::max(duration, at);
    items_.push_back({at, nullptr, std::move(f), false});
}

void Sequence::Seek(double, double now, bool) {
    for (std::size_t i = 0; i < items_.size() && IsActive(); ++i) {
        Item& item = items_[i];
        if (now < item.at) continue;
        if (item.tween) {
            // Children receive their own total time: an item at 2 gets 1.5 when the sequence is at
            // 3.5.
            if (!item.tween->TargetGone()) item.tween->AdvanceTo(now - item.at);
        } else if (!item.fired) {
            item.fired = true;
            if (!Call(item.callback, "sequence callback")) return;
        }
    }
}

void Sequence::Rewind() {
    // Going backwards lets the earliest item restore its start last, so it wins when several items
    // change the same property. Clearing fired lets callbacks run again in the next loop.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        it->fired = false;
        if (it->tween && !it->tween->TargetGone()) it->tween->Rewind();
    }
    Tween::Rewind();
}

// ---- the runner ----

void TweenRunner::Add(std::shared_ptr<Tween> tween, std::uint64_t skipFrame) {
    tween->skipFrame_ = skipFrame;
    live_.push_back(std::move(tween));
}

void TweenRunner::Update(const FrameTime& time) {
    // By index: callbacks may start new tweens, which wait for the next frame.
    std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The copy keeps the tween alive and in place even if a callback adds to live_ and makes
        // it reallocate.
        std::shared_ptr<Tween> t = live_[i];
        if (!t->IsActive() || t->Owned()) continue;
        if (t->skipFrame_ == time.frameCount) continue;
        double dt = t->realTime ? time.realDelta : time.delta;
        t->AdvanceTo(t->Elapsed() + dt);
    }
    std::erase_if(live_,
                  [](const std::shared_ptr<Tween>& t) { return !t->IsActive() || t->Owned(); });
}

// An empty property matches every tween of the target. Entries stay in live_, so a callback can
// kill tweens while Update is walking the list by index.
void TweenRunner::Kill(const Object* target, std::string_view property, const Tween* except) {
    if (!target) return;
    for (auto& t : live_)
        if (t.get() != except && t->TargetObject() == target &&
            (property.empty() || t->property == property))
            t->Kill();
}

void TweenRunner::KillAll() {
    for (auto& t : live_) t->Kill();
}

std::size_t TweenRunner::LiveCount() const {
    return static_cast<std::size_t>(std::count_if(
        live_.begin(), live_.end(), [](auto& t) { return t->IsActive() && !t->Owned(); }));
}

namespace {

Runtime& CurrentRuntime() {
    Runtime* rt = Runtime::Current();
    if (!rt) throw std::logic_error("tweens need a runtime");
    return *rt;
}

}  // namespace

void StartTween(const std::shared_ptr<Tween>& tween) {
    Runtime& rt = CurrentRuntime();
    FramePhase phase = rt.Phase();
    UiSystem* ui = UiSystem::Find(rt);
    if (!ui && phase == FramePhase::Cleanup) {
        // The runtime is tearing down: nothing will move it again.
        tween->Kill();
        return;
    }
    // A tween started up to the Tweens phase could still be moved in this frame, so the frame's
    // number is passed for Update to skip. This relies on the order of the FramePhase values.
    bool early = phase != FramePhase::Idle && phase <= FramePhase::Tweens;
    (ui ? *ui : UiSystem::Of(rt)).Tweens().Add(tween, early ? rt.Time().frameCount : 0);
}

void KillOthers(Tween& tween) {
    if (UiSystem* ui = UiSystem::Find(CurrentRuntime()))
        ui->Tweens().Kill(tween.TargetObject(), tween.property, &tween);
}

// Does nothing without a runtime or UI system, whereas StartTween and KillOthers throw when there
// is no runtime.
void Tween::Kill(const Object* target, std::string_view property) {
    if (Runtime* rt = Runtime::Current())
        if (UiSystem* ui = UiSystem::Find(*rt)) ui->Tweens().Kill(target, property);
}

SequenceHandle MakeSequence() {
    return Tween::Make(std::make_shared<Sequence>());
}

}  // namespace engine::ui
