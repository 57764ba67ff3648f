#pragma once
// Tweens: a value moved from where it is to an end over a duration, through a
// getter and a setter, on game time (or real time when asked).
//
//     Tween::To<float>([&] { return g.alpha; }, [&](float a) { g.alpha = a; }, 0.f, 0.5)
//         .Target(g).Property("alpha").Ease(Ease::OutBack).Delay(0.1).OnComplete(done);
//
// The start value is read when the delay has passed. A tween with a target
// holds it by Ref: once the target is destroyed the tween dies at its next
// step with no callback. Tweens made during a frame (before the tween phase)
// first move in the next frame, so a tween of 0.5 s started at time t ends at
// t + 0.5. Callbacks and steps run inside the exception boundary; a step that
// throws kills its tween. Main thread.
//
// Sequences place tweens on one timeline: Append (after everything so far),
// Join (with the last appended), Insert (at a time), AppendInterval,
// AppendCallback and InsertCallback. A tween put in a sequence is driven by it.
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Ease.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {

enum class LoopType { Restart, Yoyo };

class Tween {
public:
    virtual ~Tween() = default;

    template <class T>
    class Handle;

    double delay = 0;
    double duration = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    engine::ui::Ease ease = kDefaultEase;
    bool realTime = false;
    std::string property;  // what it moves, for Kill(target, property)
    std::function<void()> onStart, onUpdate, onComplete;

    void SetTarget(const Object* target);
    const Object* TargetObject() const { return targetPtr_; }
    bool TargetGone() const { return hasTarget_ && !target_; }

    bool IsActive() const { return !killed_ && !complete_; }
    bool IsComplete() const { return complete_; }
    // Stops it; with `complete` it first jumps to its end (callbacks included).
    void Kill(bool complete = false);
    // delay + duration × loops (infinite for endless loops).
    double TotalDuration() const;

    // Moves it to `elapsed` seconds since it began (delay included). Time only
    // goes forward. Used by the runner and by sequences.
    void AdvanceTo(double elapsed);
    double Elapsed() const { return elapsed_; }

    // Back to its first loop without reading its start value again.
    virtual void Rewind();

    // Whether something else (a sequence, an animator) drives it.
    bool Owned() const { return owned_; }
    void SetOwned() { owned_ = true; }

protected:
    virtual void Begin() {}
    // Shows the tween at `now` seconds into the current loop (0..duration).
    virtual void Seek(double prev, double now, bool reversed) = 0;
    bool Call(const std::function<void()>& f, const char* what);

private:
    friend class TweenRunner;
    void Step(double elapsed);
    Ref<Object> target_;
    const Object* targetPtr_ = nullptr;
    bool hasTarget_ = false;
    bool started_ = false;
    bool begun_ = false;
    bool complete_ = false;
    bool killed_ = false;
    bool owned_ = false;
    double elapsed_ = 0;
    double loopTime_ = 0;
    long loopIndex_ = 0;
    std::uint64_t skipFrame_ = 0;

public:
    template <class T>
    static Handle<T> Make(std::shared_ptr<T> tween);

    // The generic value tween, for float, Vec2, Vec3 and Color.
    template <class V>
    static auto To(std::function<V()> getter, std::function<void(V)> setter, V end,
                   double duration);
    // A plain number from one value to another, with a callback on every step.
    static auto Float(float from, float to, double duration, std::function<void(float)> onValue);

    // Kills the live tweens aimed at `target` (only those on `property` when given).
    static void Kill(const Object* target, std::string_view property = {});
    static void Kill(const Object& target, std::string_view property = {}) {
        Kill(&target, property);
    }
};

template <class V>
class ValueTween final : public Tween {
public:
    ValueTween(std::function<V()> getter, std::function<void(V)> setter, V end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
    void SetFrom(V from) { from_ = from, fixedFrom_ = true; }

protected:
    void Begin() override {
        if (!fixedFrom_) from_ = getter_();
    }
    void Seek(double, double now, bool reversed) override {
        float p = duration > 0 ? static_cast<float>(now / duration) : 1.f;
        if (reversed) p = 1 - p;
        setter_(Lerp(from_, end_, Evaluate(ease, p)));
    }

private:
    std::function<V()> getter_;
    std::function<void(V)> setter_;
    V from_{};
    V end_;
    bool fixedFrom_ = false;
};

class Sequence final : public Tween {
public:
    void Append(std::shared_ptr<Tween> t);
    void Join(std::shared_ptr<Tween> t);
    void Insert(double at, std::shared_ptr<Tween> t);
    void AppendInterval(double seconds) { duration += seconds; }
    void AppendCallback(std::function<void()> f) { InsertCallback(duration, std::move(f)); }
    void InsertCallback(double at, std::function<void()> f);
    void Rewind() override;

protected:
    void Seek(double prev, double now, bool reversed) override;

private:
    struct Item {
        double at;
        std::shared_ptr<Tween> tween;
        std::function<void()> callback;
        bool fired = false;
    };
    void Place(double at, std::shared_ptr<Tween> t);
    std::vector<Item> items_;
    double lastAppend_ = 0;
};

// A fluent handle over a live tween; cheap to copy, harmless once it ended.
template <class T>
class Tween::Handle {
public:
    Handle() = default;
    explicit Handle(std::shared_ptr<T> t) : t_(std::move(t)) {}
    template <class U>
    Handle(const Handle<U>& o) : t_(o.Ptr()) {}

    Handle& Delay(double s) { return t_->delay = s, *this; }
    Handle& Ease(engine::ui::Ease e) { return t_->ease = e, *this; }
    Handle& Loops(int n, LoopType type = LoopType::Restart) {
        return t_->loops = n, t_->loopType = type, *this;
    }
    Handle& Target(const Object& o) { return t_->SetTarget(&o), *this; }
    Handle& Property(std::string name) { return t_->property = std::move(name), *this; }
    Handle& UnscaledTime(bool on = true) { return t_->realTime = on, *this; }
    Handle& OnStart(std::function<void()> f) { return t_->onStart = std::move(f), *this; }
    Handle& OnUpdate(std::function<void()> f) { return t_->onUpdate = std::move(f), *this; }
    Handle& OnComplete(std::function<void()> f) { return t_->onComplete = std::move(f), *this; }
    // Kills the other live tweens on the same target and property.
    Handle& Replacing() {
        if (t_->TargetObject()) KillOthers(*t_);
        return *this;
    }

    // Sequence building (T = Sequence).
    template <class U>
    Handle& Append(const Handle<U>& h) {
        return t_->Append(h.Ptr()), *this;
    }
    template <class U>
    Handle& Join(const Handle<U>& h) {
        return t_->Join(h.Ptr()), *this;
    }
    template <class U>
    Handle& Insert(double at, const Handle<U>& h) {
        return t_->Insert(at, h.Ptr()), *this;
    }
    Handle& AppendInterval(double s) { return t_->AppendInterval(s), *this; }
    Handle& AppendCallback(std::function<void()> f) {
        return t_->AppendCallback(std::move(f)), *this;
    }
    Handle& InsertCallback(double at, std::function<void()> f) {
        return t_->InsertCallback(at, std::move(f)), *this;
    }

    void Kill(bool complete = false) const {
        if (t_) t_->Kill(complete);
    }
    bool IsActive() const { return t_ && t_->IsActive(); }
    T* operator->() const { return t_.get(); }
    const std::shared_ptr<T>& Ptr() const { return t_; }
    explicit operator bool() const { return t_ != nullptr; }

private:
    std::shared_ptr<T> t_;
};

using TweenHandle = Tween::Handle<Tween>;
using SequenceHandle = Tween::Handle<Sequence>;

void KillOthers(Tween& tween);
// Registers a new tween with the current runtime's runner.
void StartTween(const std::shared_ptr<Tween>& tween);

template <class T>
Tween::Handle<T> Tween::Make(std::shared_ptr<T> tween) {
    StartTween(tween);
    return Handle<T>(std::move(tween));
}

template <class V>
auto Tween::To(std::function<V()> getter, std::function<void(V)> setter, V end, double duration) {
    auto t = std::make_shared<ValueTween<V>>(std::move(getter), std::move(setter), end);
    t->duration = duration;
    return Make(std::move(t));
}

inline auto Tween::Float(float from, float to, double duration,
                         std::function<void(float)> onValue) {
    auto t = std::make_shared<ValueTween<float>>([from] { return from; }, std::move(onValue), to);
    t->SetFrom(from);
    t->duration = duration;
    return Make(std::move(t));
}

// A new sequence, started with the current runtime.
SequenceHandle MakeSequence();

// The live tweens of one runtime, moved on in the Tweens phase.
class TweenRunner {
public:
    void Add(std::shared_ptr<Tween> tween, std::uint64_t skipFrame);
    void Update(const FrameTime& time);
    void Kill(const Object* target, std::string_view property, const Tween* except = nullptr);
    void KillAll();
    std::size_t LiveCount() const;

private:
    std::vector<std::shared_ptr<Tween>> live_;
};

}  // namespace engine::ui
