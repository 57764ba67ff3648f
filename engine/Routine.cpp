/*
 * Runs coroutines that can wait across frames and await one another. Starting a body raises a
 * shared count of executing routines, and suspending or ending gives it back, so frames are freed
 * only when that is allowed. Awaiting links parent and child promises; when the child ends,
 * control passes straight to the parent, which gets RoutineFailed if the child failed. Stopping
 * follows the child links down to the innermost wait and removes it before the frame is destroyed.
 */
#include "engine/Routine.h"

#include "engine/Component.h"
#include "engine/ExceptionBoundary.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Wait.h"

namespace engine {
namespace detail {
namespace {
std::uint64_t lastRoutineId = 0;

std::string What(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}
}  // namespace

// "engine::Routine {anonymous}::Foo::Bar(int)" -> "Foo::Bar";
// "Foo::Run()::<lambda(int)>" -> "Foo::Run()::<lambda>".
std::string ReadableFunctionName(std::string_view f) {
    std::string out;
    int depth = 0;
    std::size_t start = 0;
    // Spaces inside brackets do not count, so "int Foo(int, char)" is cut after "int" and not
    // after the comma.
    for (std::size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        if (c == ' ' && depth == 0) start = i + 1;  // after the return type
    }
    f = f.substr(start);
    if (!f.empty() && f.back() == ')') f = f.substr(0, f.rfind('('));
    out = std::string(f);
    std::size_t lambda = out.rfind("<lambda(");
    if (lambda != std::string::npos) out = out.substr(0, lambda) + "<lambda>";
    for (std::string_view noise : {"{anonymous}::", "engine::"}) {
        std::size_t at;
        while ((at = out.find(noise)) != std::string::npos) out.erase(at, noise.size());
    }
    return out;
}

// A count, not a flag, because routines nest: a running routine counts 1, starting another makes
// 2, and that one's first wait brings it back to 1.
int& RoutinesExecuting() {
    static int executing = 0;
    return executing;
}

// The increment comes first, so ids begin at 1 and 0 stays free for an empty RoutineHandle.
RoutinePromise::RoutinePromise(std::source_location where)
    : function(where.function_name()), id(++lastRoutineId), runtime(Runtime::Current()) {
    ++RoutinesExecuting();  // the body starts at once
}

RoutinePromise::~RoutinePromise() = default;

std::string RoutinePromise::Name() const {
    if (!name.empty()) return name;
    return ReadableFunctionName(function);
}

RoutinePromise& RoutinePromise::Root() {
    RoutinePromise* p = this;
    while (p->parent) p = p->parent;
    return *p;
}

// If A awaits B and B awaits C, an exception in C is logged once; B and A then end with
// RoutineFailed and return early here.
void RoutinePromise::unhandled_exception() {
    error = std::current_exception();
    failed = true;
    try {
        throw;
    } catch (const RoutineFailed&) {
        return;  // logged where it was thrown
    } catch (...) {
    }
    std::string awaitedBy = parent ? " (awaited by '" + parent->Name() + "')" : std::string();
    Log::Error("Exception in routine '{}'{}: {}", Name(), awaitedBy, What(error));
}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(Routine::Handle h) noexcept {
    RoutinePromise& p = h.promise();
    // Returning the continuation resumes the parent directly, and the count passes to it
    // unchanged.
    if (p.continuation) {
        // The awaiting routine goes on now, unless it was stopped meanwhile.
        if (!p.parent || !p.parent->Stopping()) return p.continuation;
    }
    --RoutinesExecuting();
    // Only a started top-level routine has an owner; an awaited one is freed by the Routine object
    // that holds it.
    if (p.owner) {
        p.owner->Unlink(p);
        if (p.runtime) p.runtime->routinesToDestroy_.push_back(h);
    }
    return std::noop_coroutine();
}

void StopWaiting(RoutinePromise& p) {
    // Outer routines are suspended on their child, so the registered wait belongs to the innermost
    // one.
    RoutinePromise* inner = &p;
    while (inner->child) inner = inner->child;
    FrameWait* w = inner->waiting;
    if (!w || !inner->runtime) return;
    inner->runtime->UnregisterWait(*w);
    // Raised so that a routine stopped by Cancelled is queued instead of destroyed during the
    // call.
    ++RoutinesExecuting();
    ExceptionBoundary::GuardLazy(
        [&] { w->Cancelled(); },
        [&] { return "cancelling a wait of routine '" + inner->Name() + "'"; });
    --RoutinesExecuting();
}

void DestroyRoutineFrame(Routine::Handle h) {
    if (!h) return;
    // The wait must leave the runtime's list first, or polling would resume a destroyed frame.
    StopWaiting(h.promise());
    h.destroy();
}

}  // namespace detail

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        detail::DestroyRoutineFrame(h_);
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    detail::DestroyRoutineFrame(h_);
}

bool Routine::Done() const {
    return !h_ || h_.done();
}
bool Routine::Failed() const {
    return h_ && h_.promise().failed;
}
std::string Routine::Name() const {
    return h_ ? h_.promise().Name() : std::string();
}

Routine::Awaiter Routine::operator co_await() && noexcept {
    // A temporary moves into the awaiter and lives as long as it; the lvalue form below only
    // points at the caller's Routine.
    Awaiter a{std::move(*this), nullptr, {}};
    return a;
}
Routine::Awaiter Routine::operator co_await() & noexcept {
    return Awaiter{Routine(), this, {}};
}

bool Routine::Awaiter::await_suspend(Handle awaiting) noexcept {
    Routine& c = child ? *child : owned;
    detail::RoutinePromise& parentPromise = awaiting.promise();
    if (parentPromise.Stopping()) {  // parked until its frame is freed
        --detail::RoutinesExecuting();
        return true;
    }
    // A child that already ended needs no suspension, so the parent goes on and keeps its count.
    if (c.Done()) return false;
    detail::RoutinePromise& childPromise = c.h_.promise();
    parent = awaiting;
    childPromise.continuation = awaiting;
    childPromise.parent = &parentPromise;
    parentPromise.child = &childPromise;
    --detail::RoutinesExecuting();
    return true;
}

void Routine::Awaiter::await_resume() {
    Routine& c = child ? *child : owned;
    // Unlinked before any throw, so a later StopWaiting does not walk into the finished child.
    if (parent) parent.promise().child = nullptr;
    if (c.Failed()) throw RoutineFailed("awaited routine '" + c.Name() + "' failed");
}

}  // namespace engine
