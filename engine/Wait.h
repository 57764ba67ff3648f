#pragma once
// What a routine can wait for. Each wait resumes in its own part of the frame:
//   FixedStep            after the OnFixedStep of the next fixed step
//   NextFrame, Seconds, Realtime, Until, While, ObjectActive, scene loads and
//   anything polled each frame      after Update, before the tweens
//   EndOfFrame           after drawing, before deferred destroys
//
// Writing a new wait (e.g. `co_await request` in the network layer): derive from
// FrameWait, answer Ready() (polled once per frame in its phase, on the main
// thread) and, if there is something to abort, override Cancelled() (called when
// the waiting routine is stopped before Ready said yes). Give the awaited object
// an `operator co_await` that returns the wait by value. To hand a value back,
// hide await_resume in the derived class and call FrameWait::await_resume first.
//
//     struct RequestWait final : FrameWait {
//         explicit RequestWait(Ref<Request> r) : request(std::move(r)) {}
//         bool Ready() override { return !request || request->Finished(); }
//         void Cancelled() override { if (request) request->Abort(); }
//         Ref<Request> request;
//     };
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SlotList.h"

namespace engine {

class Node;
class Runtime;
struct FrameTime;

enum class WaitPhase : std::uint8_t { FixedStep, Frame, EndOfFrame };

class FrameWait {
public:
    // checkAtOnce: when Ready() already holds at the co_await, the routine goes
    // on without waiting a frame.
    explicit FrameWait(WaitPhase phase = WaitPhase::Frame, bool checkAtOnce = false);
    FrameWait(const FrameWait&) = delete;
    FrameWait& operator=(const FrameWait&) = delete;
    virtual ~FrameWait();

    virtual bool Ready() = 0;
    virtual void Cancelled() {}

    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle routine);
    void await_resume();  // rethrows what Ready() threw

protected:
    // The runtime current when the wait was made.
    Runtime& GetRuntime() const { return *runtime_; }
    const FrameTime& Time() const;

private:
    friend class Runtime;
    friend void detail::DestroyRoutineFrame(Routine::Handle);

    Runtime* runtime_;
    WaitPhase phase_;
    bool checkAtOnce_;
    detail::Slot slot_ = detail::kNoSlot;
    Routine::Handle routine_;
    std::exception_ptr error_;
};

namespace Wait {

// Seconds of game time (scaled).
class Seconds final : public FrameWait {
public:
    explicit Seconds(double seconds);
    bool Ready() override;

private:
    double end_;
};

// Seconds of real time (unscaled).
class Realtime final : public FrameWait {
public:
    explicit Realtime(double seconds);
    bool Ready() override;

private:
    double end_;
};

class NextFrame final : public FrameWait {
public:
    NextFrame();
    bool Ready() override;

private:
    std::uint64_t frame_;
};

class EndOfFrame final : public FrameWait {
public:
    EndOfFrame() : FrameWait(WaitPhase::EndOfFrame) {}
    bool Ready() override { return true; }
};

class FixedStep final : public FrameWait {
public:
    FixedStep() : FrameWait(WaitPhase::FixedStep) {}
    bool Ready() override { return true; }
};

// Goes on once pred() is true (at once if it already is).
template <class P>
class Until final : public FrameWait {
public:
    explicit Until(P pred) : FrameWait(WaitPhase::Frame, true), pred_(std::move(pred)) {}
    bool Ready() override { return static_cast<bool>(pred_()); }

private:
    P pred_;
};

// Goes on once pred() is false (at once if it already is).
template <class P>
class While final : public FrameWait {
public:
    explicit While(P pred) : FrameWait(WaitPhase::Frame, true), pred_(std::move(pred)) {}
    bool Ready() override { return !static_cast<bool>(pred_()); }

private:
    P pred_;
};

// Goes on once the node's own active flag is on, whatever its parents say. A
// node destroyed meanwhile ends the routine with an error.
class ObjectActive final : public FrameWait {
public:
    explicit ObjectActive(Ref<Node> node);
    bool Ready() override;
    void await_resume();

private:
    Ref<Node> node_;
};

}  // namespace Wait
}  // namespace engine
