#pragma once
// Routines: C++20 coroutines that run across frames on the main thread.
//
//     Routine Popup::FadeIn(float seconds) {      // a member coroutine
//         while (alpha_ < 1) { alpha_ += ...; co_await Wait::NextFrame(); }
//         co_await Wait::Seconds(seconds);
//         co_await LoadNext();                    // a nested routine, run to its end
//     }
//     StartRoutine("fade", FadeIn(0.5f));        // on a component
//
// Calling a routine function runs it at once, up to its first wait; StartRoutine
// then hands it to the component, which owns it: it stops (its frame is
// destroyed, every wait in it deregisters) when the component is disabled or
// destroyed, or on StopRoutine / StopAllRoutines. A Routine that nobody starts
// or awaits is stopped when the Routine object goes away.
//
// An exception ends the routine that threw and every routine awaiting it; one
// error line names the routine. An awaiting routine may catch RoutineFailed.
//
// Pitfalls:
//  - A coroutine lambda must not capture anything: the lambda object dies when
//    the call returns, long before the routine ends. Pass what it needs as
//    parameters: `[](Ref<Foo> foo, int n) -> Routine { ... }(Ref(this), 3)`.
//  - Parameters are kept in the coroutine frame: take them by value. A reference
//    or string_view parameter dangles once the caller's temporary is gone.
//  - `this` in a member routine is safe: the routine dies with its component.
//    Any other object must be held by Ref and checked after every wait.
//  - g++ 12 destroys temporaries made for default arguments inside a co_await
//    expression twice. Build the awaited object in its own statement first:
//    `auto request = Make(url); co_await request;`, not `co_await Make(url);`
//    when Make has default arguments.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class Component;
class FrameWait;
class Runtime;

namespace detail {
struct RoutinePromise;
}

class Routine {
public:
    using promise_type = detail::RoutinePromise;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();

    // True when it ran to its end, failed, or holds nothing.
    bool Done() const;
    bool Failed() const;
    std::string Name() const;

    struct Awaiter;
    Awaiter operator co_await() && noexcept;
    Awaiter operator co_await() & noexcept;

    // Hands the frame over (to the component that starts it).
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    Handle h_;
};

// Thrown into a routine that awaited one which failed; already logged.
class RoutineFailed : public std::runtime_error {
public:
    explicit RoutineFailed(const std::string& what) : std::runtime_error(what) {}
};

// Identifies a started routine; stays valid (and harmless) after it ends.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {

// The promise doubles as the routine's bookkeeping record.
struct RoutinePromise {
    explicit RoutinePromise(std::source_location where = std::source_location::current());
    ~RoutinePromise();

    Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Routine::Handle h) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception();

    std::string Name() const;
    RoutinePromise& Root();
    bool Stopping() { return Root().cancelled; }

    const char* function = "";
    std::string name;
    std::uint64_t id = 0;
    Runtime* runtime = nullptr;
    Component* owner = nullptr;  // set on the top-level routine once started
    RoutinePromise* parent = nullptr;
    RoutinePromise* child = nullptr;
    std::coroutine_handle<> continuation;
    FrameWait* waiting = nullptr;
    std::exception_ptr error;
    bool failed = false;
    bool cancelled = false;
    RoutinePromise* prev = nullptr;  // in the owner's list
    RoutinePromise* next = nullptr;
};

// Whether any routine is executing right now (its frame must not be destroyed).
int& RoutinesExecuting();
// Deregisters the innermost wait of the routine (and tells it it is cancelled).
void StopWaiting(RoutinePromise& p);
// StopWaiting, then destroys the frame (with every routine it awaits).
void DestroyRoutineFrame(Routine::Handle h);

}  // namespace detail

struct Routine::Awaiter {
    Routine owned;
    Routine* child;
    Handle parent;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle awaiting) noexcept;
    void await_resume();
};

}  // namespace engine
