#pragma once
// Where exceptions stop: every hook, event listener, routine step, click and
// piece of queued work runs inside a boundary that logs what escaped, with its
// origin, and lets the frame go on. Nothing escapes to end the process.
#include <string_view>
#include <utility>

namespace engine {

class ExceptionBoundary {
public:
    // Call from inside a catch block: logs the exception in flight as
    // "Exception in <origin>: <what>".
    static void Report(std::string_view origin);

    // Runs f; true when it returned normally.
    template <class F>
    static bool Guard(std::string_view origin, F&& f) {
        try {
            std::forward<F>(f)();
            return true;
        } catch (...) {
            Report(origin);
            return false;
        }
    }

    // As Guard, with the origin built only when something was thrown (keeps the
    // frame loop free of string work).
    template <class F, class Origin>
    static bool GuardLazy(F&& f, Origin&& origin) {
        try {
            std::forward<F>(f)();
            return true;
        } catch (...) {
            Report(std::forward<Origin>(origin)());
            return false;
        }
    }
};

}  // namespace engine
