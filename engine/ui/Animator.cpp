#include "engine/ui/Animator.h"

#include "engine/ExceptionBoundary.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void AnimatorBase::Bind(std::string name, std::function<void()> operation) {
    bound_[std::move(name)] = std::move(operation);
}

void AnimatorBase::OnEnabled() {
    UiSystem::Of(GetRuntime()).AddAnimator(*this);
}
void AnimatorBase::OnDisabled() {
    if (UiSystem* ui = UiSystem::Find(GetRuntime())) ui->RemoveAnimator(*this);
}

void AnimatorBase::CallEvent(std::string_view name) {
    auto it = bound_.find(name);
    if (it == bound_.end() || !it->second) {
        Log::Warning("{}: animation event {} has no operation bound", GetNode().Path(), name);
        return;
    }
    ExceptionBoundary::Guard("animation event", it->second);
}

// ---- the real one ----

void Animator::SetTrigger(std::string_view name) {
    // Stays set until a transition that names it is taken or ResetTrigger clears it, so it can
    // wait through many steps.
    triggers_[std::string(name)] = true;
}
void Animator::ResetTrigger(std::string_view name) {
    triggers_[std::string(name)] = false;
}

bool Animator::GetBool(std::string_view name) const {
    // A parameter that was never set reads as false, and as 0 in the number getters below; Holds
    // relies on this.
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}
int Animator::GetInteger(std::string_view name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}
float Animator::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.f : it->second;
}

const std::string& Animator::CurrentState() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return current_ < states.size() ? states[current_].name : none;
}

void Animator::OnEnabled() {
    AnimatorBase::OnEnabled();
    // Starts the first state only when none is current; enabling again leaves the current state
    // and its time as they were.
    if (current_ >= states.size() && !states.empty()) Enter(0);
}

void Animator::Play(std::string_view state) {
    // The first state of that name wins. Playing the current state again starts it over.
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return Enter(i);
    Log::Warning("{}: the animator has no state {}", GetNode().Path(), state);
}

// The index must be within states; both callers check it. The old animation is killed before the
// new one is built, so the two do not drive the node together, and a clip without a build function
// leaves playing_ empty.
void Animator::Enter(std::size_t index) {
    playing_.Kill();
    playing_ = {};
    current_ = index;
    time_ = 0;
    ended_ = false;
    AnimationClip& clip = states[index].clip;
    if (clip.build) {
        playing_ = clip.build(GetNode());
        if (playing_) {
            playing_->SetOwned();
            // Puts the animation at its start now instead of at the next Advance.
            playing_->AdvanceTo(0);
        }
    }
}

bool Animator::Holds(const AnimatorTransition& t, bool clipEnded) const {
    // An empty from stands for any state.
    if (!t.from.empty() && t.from != CurrentState()) return false;
    if (t.atClipEnd && !clipEnded) return false;
    // With neither conditions nor a clip end to wait for, a transition is never taken.
    if (t.conditions.empty() && !t.atClipEnd) return false;
    for (auto& c : t.conditions) {
        using M = AnimatorCondition::Mode;
        switch (c.mode) {
            case M::Trigger: {
                auto it = triggers_.find(c.parameter);
                if (it == triggers_.end() || !it->second) return false;
                break;
            }
            case M::If:
                if (!GetBool(c.parameter)) return false;
                break;
            case M::IfNot:
                if (GetBool(c.parameter)) return false;
                break;
            case M::Equals:
                // The threshold loses its fraction: 2.9 compares as 2.
                if (GetInteger(c.parameter) != static_cast<int>(c.threshold)) return false;
                break;
            case M::NotEqual:
                if (GetInteger(c.parameter) == static_cast<int>(c.threshold)) return false;
                break;
            case M::Greater:
                if (GetFloat(c.parameter) <= c.threshold) return false;
                break;
            case M::Less:
                if (GetFloat(c.parameter) >= c.threshold) return false;
                break;
        }
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    // Clears only the triggers this transition asked for; others stay pending, and bools and
    // numbers keep their values.
    for (auto& c : t.conditions)
        if (c.mode == AnimatorCondition::Mode::Trigger) triggers_[c.parameter] = false;
}

void Animator::Advance(double dt) {
    if (current_ >= states.size()) return;
    Ref<Component> self(this);
    AnimationClip& clip = states[current_].clip;
    double before = time_;
    time_ += dt;
    // Events between the last step and this one (all of them once per loop).
    auto fire = [&](double from, double to, bool includeFrom) {
        // For a step from 0.2 to 0.5, an event at 0.5 fires, while one at 0.2 is left out because
        // the step that ended there had it. includeFrom lets in events at time 0, which no earlier
        // step reached.
        for (auto& e : clip.events)
            if ((includeFrom ? e.time >= from : e.time > from) && e.time <= to && self)
                CallEvent(e.operation);
    };
    bool endedNow = false;
    if (clip.loop && clip.length > 0 && time_ >= clip.length) {
        // With a length of 1, a step of 0.3 from 0.9 fires events after 0.9 up to 1, wraps time_
        // to 0.2 and then fires those from 0 to 0.2.
        fire(before, clip.length, before == 0);
        while (time_ >= clip.length) time_ -= clip.length;
        if (playing_) {
            playing_->AdvanceTo(clip.length);
            playing_->Rewind();
        }
        fire(0, time_, true);
    } else {
        fire(before, time_, before == 0);
        // endedNow is true for one step, so stateEnded is invoked once per entry. ended_ stays
        // true until Enter, so a transition at the clip's end can still wait for a condition met
        // later.
        if (!ended_ && time_ >= clip.length && !clip.loop) endedNow = ended_ = true;
    }
    if (!self) return;
    if (playing_) playing_->AdvanceTo(time_);
    // A copy, so the name stays valid even if a listener changes the states.
    std::string stateName = states[current_].name;
    if (endedNow) stateEnded.Invoke(stateName);
    if (!self || current_ >= states.size()) return;
    // Order is priority: the first transition that holds is taken. The new state starts at 0, with
    // nothing of dt carried over.
    for (auto& t : transitions) {
        if (!Holds(t, ended_)) continue;
        ConsumeTriggers(t);
        Play(t.to);
        return;
    }
}

// ---- the recording fake ----

void RecordingAnimator::SetBool(std::string_view name, bool value) {
    bools_[std::string(name)] = value;
    // Logged on every call, even when the value is unchanged, in the form "SetBool open true".
    calls.push_back("SetBool " + std::string(name) + (value ? " true" : " false"));
}
bool RecordingAnimator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}
void RecordingAnimator::SetInteger(std::string_view name, int value) {
    ints_[std::string(name)] = value;
    calls.push_back("SetInteger " + std::string(name) + " " + std::to_string(value));
}
int RecordingAnimator::GetInteger(std::string_view name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}
void RecordingAnimator::SetFloat(std::string_view name, float value) {
    floats_[std::string(name)] = value;
    // The log line leaves out the value; GetFloat returns it.
    calls.push_back("SetFloat " + std::string(name));
}
float RecordingAnimator::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.f : it->second;
}

}  // namespace engine::ui
