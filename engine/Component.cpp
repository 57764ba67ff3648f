/*
 * Keeps a component's routines as a doubly linked list threaded through their promises, with
 * routines_ as its head. StartRoutine adds at the head, and the stop methods unlink a routine at
 * once but leave its frame to the runtime's destroy queue. Of a change in SetEnabled only the flag
 * is set here; the runtime's Reconcile does the rest.
 */
#include "engine/Component.h"

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Node.h"
#include "engine/Runtime.h"

namespace engine {

Component::~Component() {
    // The runtime stops routines before freeing; this only guards odd paths.
    while (routines_) {
        detail::RoutinePromise* p = routines_;
        routines_ = p->next;
        p->owner = nullptr;
        p->prev = p->next = nullptr;
        detail::DestroyRoutineFrame(Routine::Handle::from_promise(*p));
    }
    for (auto& c : connections_) c.Disconnect();
}

Runtime& Component::GetRuntime() const {
    return node_->GetRuntime();
}

const FrameTime& Component::Time() const {
    return GetRuntime().Time();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // While the node is being built only the flag changes, and a destroyed component is not
    // reconciled.
    if (!Destroyed() && !node_->building_) GetRuntime().Reconcile(*this);
}

void Component::OnFixedStep() {
    unusedHooks_ |= kFixedStep;
}
void Component::OnFrame() {
    unusedHooks_ |= kFrame;
}
void Component::OnLateFrame() {
    unusedHooks_ |= kLate;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return StartRoutine(std::string(), std::move(routine));
}

RoutineHandle Component::StartRoutine(std::string name, Routine routine) {
    ENGINE_ASSERT_MAIN_THREAD();
    Routine::Handle h = routine.Release();
    // From here this function owns the frame, so each way out has to destroy it or link it into
    // the list.
    if (!h) return {};
    detail::RoutinePromise& p = h.promise();
    if (!name.empty()) p.name = std::move(name);
    // Tested before the check for an active component, so a routine that finished without waiting
    // gives no warning on an inactive one.
    if (h.done()) {  // ran to its end (or failed) at once
        h.destroy();
        return {};
    }
    if (Destroyed() || !enabled_ || !node_->activeInHierarchy_ || node_->building_) {
        Log::Warning("Routine '{}' not started: {} on '{}' is not active", p.Name(), TypeName(),
                     node_->Path());
        detail::DestroyRoutineFrame(h);
        return {};
    }
    p.owner = this;
    p.next = routines_;
    if (routines_) routines_->prev = &p;
    routines_ = &p;
    return {p.id};
}

void Component::Unlink(detail::RoutinePromise& p) {
    if (p.prev)
        p.prev->next = p.next;
    else
        routines_ = p.next;
    if (p.next) p.next->prev = p.prev;
    p.prev = p.next = nullptr;
    p.owner = nullptr;
}

void Component::StopRoutine(RoutineHandle handle) {
    for (auto* p = routines_; p; p = p->next)
        if (p->id == handle.id) {
            Unlink(*p);
            // Queued, not destroyed here, because a routine may stop itself and a running
            // coroutine's frame must not be destroyed.
            GetRuntime().QueueRoutineDestroy(*p);
            return;
        }
}

void Component::StopRoutine(std::string_view name) {
    for (auto* p = routines_; p;) {
        // Read before Unlink, which clears p->next; otherwise the walk would end at the first
        // match.
        auto* next = p->next;
        if (p->Name() == name) {
            Unlink(*p);
            GetRuntime().QueueRoutineDestroy(*p);
        }
        p = next;
    }
}

void Component::StopAllRoutines() {
    while (routines_) {
        auto* p = routines_;
        Unlink(*p);
        GetRuntime().QueueRoutineDestroy(*p);
    }
}

bool Component::IsRunning(RoutineHandle handle) const {
    for (auto* p = routines_; p; p = p->next)
        if (p->id == handle.id) return true;
    return false;
}

std::size_t Component::RoutineCount() const {
    std::size_t n = 0;
    for (auto* p = routines_; p; p = p->next) ++n;
    return n;
}

}  // namespace engine
