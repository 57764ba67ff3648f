/*
 * Parks a routine until its wait is ready. A wait takes the current runtime when built,
 * await_suspend registers it there, and await_resume passes on an error from Ready(). The timed
 * waits fix their end when constructed, not at the co_await.
 */
#include "engine/Wait.h"

#include <stdexcept>

#include "engine/Node.h"
#include "engine/Runtime.h"

namespace engine {
namespace {
// Added frame times can fall just short of the end: ten steps of 0.1 sum to 0.9999999999999999,
// which must still end a wait of 1 second.
constexpr double kEpsilon = 1e-9;

Runtime& CurrentRuntime() {
    Runtime* rt = Runtime::Current();
    if (!rt) throw std::logic_error("a wait needs a Runtime");
    return *rt;
}
}  // namespace

FrameWait::FrameWait(WaitPhase phase, bool checkAtOnce)
    : runtime_(&CurrentRuntime()), phase_(phase), checkAtOnce_(checkAtOnce) {}

FrameWait::~FrameWait() {
    if (slot_ != detail::kNoSlot) runtime_->UnregisterWait(*this);
}

const FrameTime& FrameWait::Time() const {
    return runtime_->Time();
}

bool FrameWait::await_suspend(Routine::Handle routine) {
    detail::RoutinePromise& p = routine.promise();
    if (!p.Stopping()) {
        if (checkAtOnce_) {
            bool ready = true;
            try {
                ready = Ready();
            } catch (...) {
                // `ready` is still true here, so the routine goes on at once and await_resume
                // throws the error inside it.
                error_ = std::current_exception();
            }
            if (ready) return false;  // go on without waiting
        }
        routine_ = routine;
        p.waiting = this;
        runtime_->RegisterWait(*this);
    }
    // A stopped routine stays parked here until its frame is freed.
    --detail::RoutinesExecuting();
    return true;
}

void FrameWait::await_resume() {
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

namespace Wait {

Seconds::Seconds(double seconds) : end_(Time().time + seconds) {}
bool Seconds::Ready() {
    return Time().time + kEpsilon >= end_;
}

Realtime::Realtime(double seconds) : end_(Time().realTime + seconds) {}
bool Realtime::Ready() {
    return Time().realTime + kEpsilon >= end_;
}

NextFrame::NextFrame() : frame_(Time().frameCount) {}
bool NextFrame::Ready() {
    return Time().frameCount > frame_;
}

ObjectActive::ObjectActive(Ref<Node> node)
    : FrameWait(WaitPhase::Frame, true), node_(std::move(node)) {}
bool ObjectActive::Ready() {
    // A destroyed node counts as ready; otherwise the routine would wait forever and await_resume
    // could not report the loss.
    return !node_ || node_->ActiveSelf();
}
void ObjectActive::await_resume() {
    FrameWait::await_resume();
    if (!node_) throw std::runtime_error("the node awaited to become active was destroyed");
}

}  // namespace Wait
}  // namespace engine
