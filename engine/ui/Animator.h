#pragma once
// Animators: a small state machine per node, built with the scene. Each state
// plays a clip, a tween sequence made for the node, scaled by `speed`;
// transitions fire on triggers, flags, integers and floats, or when a clip
// ends; clip events call an operation bound by name. Played in the
// Animators phase of the frame. RecordingAnimator is the fake for tests.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ui/Tween.h"

namespace engine::ui {

// The interface screens talk to.
class AnimatorBase : public Component {
public:
    virtual void SetTrigger(std::string_view name) = 0;
    virtual void ResetTrigger(std::string_view name) = 0;
    virtual void SetBool(std::string_view name, bool value) = 0;
    virtual bool GetBool(std::string_view name) const = 0;
    virtual void SetInteger(std::string_view name, int value) = 0;
    virtual int GetInteger(std::string_view name) const = 0;
    virtual void SetFloat(std::string_view name, float value) = 0;
    virtual float GetFloat(std::string_view name) const = 0;
    float speed = 1;

    // Clip events call these by name.
    void Bind(std::string name, std::function<void()> operation);
    // Raised with the state's name when a clip that does not loop reaches its end.
    Event<const std::string&> stateEnded{"animator state end"};

    // The UI system calls it in the Animators phase.
    virtual void Advance(double /*dt*/) {}

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    // Calls the operation bound to `name`; an unbound one is logged.
    void CallEvent(std::string_view name);

private:
    std::map<std::string, std::function<void()>, std::less<>> bound_;
};

struct AnimationClip {
    double length = 0;
    bool loop = false;
    // Makes the clip's tweens for the node, as one sequence (not started).
    std::function<SequenceHandle(Node& node)> build;
    struct ClipEvent {
        double time;
        std::string operation;
    };
    std::vector<ClipEvent> events;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
};

struct AnimatorCondition {
    enum class Mode { Trigger, If, IfNot, Equals, NotEqual, Greater, Less };
    Mode mode = Mode::Trigger;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool atClipEnd = false;  // waits for the clip to end as well
};

class Animator : public AnimatorBase {
public:
    std::vector<AnimatorState> states;  // the first is where it starts
    std::vector<AnimatorTransition> transitions;

    void SetTrigger(std::string_view name) override;
    void ResetTrigger(std::string_view name) override;
    void SetBool(std::string_view name, bool value) override { bools_[std::string(name)] = value; }
    bool GetBool(std::string_view name) const override;
    void SetInteger(std::string_view name, int value) override { ints_[std::string(name)] = value; }
    int GetInteger(std::string_view name) const override;
    void SetFloat(std::string_view name, float value) override {
        floats_[std::string(name)] = value;
    }
    float GetFloat(std::string_view name) const override;

    // Enters a state at once.
    void Play(std::string_view state);
    const std::string& CurrentState() const;
    double StateTime() const { return time_; }

    void Advance(double dt) override;

protected:
    void OnEnabled() override;

private:
    bool Holds(const AnimatorTransition& t, bool clipEnded) const;
    void Enter(std::size_t index);
    void ConsumeTriggers(const AnimatorTransition& t);

    std::map<std::string, bool, std::less<>> triggers_, bools_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, float, std::less<>> floats_;
    std::size_t current_ = static_cast<std::size_t>(-1);
    SequenceHandle playing_;
    double time_ = 0;
    bool ended_ = false;
};

// Records what is asked of it; tests fire clip events by hand.
class RecordingAnimator : public AnimatorBase {
public:
    std::vector<std::string> calls;  // "SetTrigger Close", "SetBool Spin true", ...

    void SetTrigger(std::string_view name) override {
        calls.push_back("SetTrigger " + std::string(name));
    }
    void ResetTrigger(std::string_view name) override {
        calls.push_back("ResetTrigger " + std::string(name));
    }
    void SetBool(std::string_view name, bool value) override;
    bool GetBool(std::string_view name) const override;
    void SetInteger(std::string_view name, int value) override;
    int GetInteger(std::string_view name) const override;
    void SetFloat(std::string_view name, float value) override;
    float GetFloat(std::string_view name) const override;

    void FireEvent(std::string_view operation) { CallEvent(operation); }
    void EndState(const std::string& state) { stateEnded.Invoke(state); }

private:
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine::ui
