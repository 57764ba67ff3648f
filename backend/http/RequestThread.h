#pragma once
// The background threads of the threaded client: one per request. They are
// tracked, so shutdown can abort what is still in flight and join it before
// the globals the workers touch go away. A request made on one of these
// threads (HttpGet, HttpPost) is aborted by StopAll.
#include <chrono>
#include <cstddef>
#include <functional>
#include <stop_token>

namespace Trelmo::Request {

class RequestThread {
public:
    // Runs `start` on a new thread and returns at once. Exceptions escaping
    // `start` are logged.
    static void Start(std::function<void()> start);

    // Aborts every request in flight and waits (up to `bound`) for the
    // threads to end, joining them. Called at shutdown and between tests;
    // threads started later run normally. Returns false when some thread did
    // not end in time (it is then left to finish on its own).
    static bool StopAll(std::chrono::milliseconds bound = std::chrono::seconds(2));

    // Threads started and not yet ended.
    static std::size_t Running();

    // The calling thread's stop signal; empty off a request thread.
    static std::stop_token CurrentStop();
    // Gives a thread of its own (one this class did not start) the signal
    // that aborts the requests it makes.
    static void SetCurrentStop(std::stop_token stop);
};

}  // namespace Trelmo::Request
