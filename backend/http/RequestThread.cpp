#include "backend/http/RequestThread.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/ExceptionBoundary.h"
#include "engine/Log.h"

namespace Trelmo::Request {
namespace {

struct Worker {
    std::thread thread;
    std::stop_source stop;
    bool done = false;  // under the registry's mutex
};

struct Registry {
    std::mutex mutex;
    std::condition_variable ended;
    std::list<std::shared_ptr<Worker>> workers;
};

// Never destroyed: workers may still report in while statics go away.
Registry& registry() {
    static Registry* r = [] {
        auto* reg = new Registry();
        // A process that exits without stopping them must not leave requests
        // running into the destruction of statics.
        std::atexit([] { RequestThread::StopAll(); });
        return reg;
    }();
    return *r;
}

thread_local std::stop_token currentStop;

// Joins the threads that have ended; the caller holds the lock.
void reap(Registry& r) {
    for (auto it = r.workers.begin(); it != r.workers.end();) {
        if ((*it)->done) {
            if ((*it)->thread.joinable()) (*it)->thread.join();
            it = r.workers.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

void RequestThread::Start(std::function<void()> start) {
    Registry& r = registry();
    auto worker = std::make_shared<Worker>();
    std::lock_guard lock(r.mutex);
    reap(r);
    r.workers.push_back(worker);
    worker->thread = std::thread([worker, start = std::move(start)]() mutable {
        currentStop = worker->stop.get_token();
        engine::ExceptionBoundary::Guard("request thread", start);
        start = nullptr;  // what it captured goes before the thread counts as ended
        Registry& reg = registry();
        {
            std::lock_guard done(reg.mutex);
            worker->done = true;
        }
        reg.ended.notify_all();
    });
}

bool RequestThread::StopAll(std::chrono::milliseconds bound) {
    Registry& r = registry();
    std::unique_lock lock(r.mutex);
    for (auto& w : r.workers) w->stop.request_stop();
    bool all = r.ended.wait_for(lock, bound, [&] {
        return std::all_of(r.workers.begin(), r.workers.end(),
                           [](const auto& w) { return w->done; });
    });
    reap(r);
    if (!all) {
        engine::Log::Warning("{} request threads did not stop in time", r.workers.size());
        for (auto& w : r.workers) w->thread.detach();
        r.workers.clear();
    }
    return all;
}

std::size_t RequestThread::Running() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return static_cast<std::size_t>(
        std::count_if(r.workers.begin(), r.workers.end(), [](const auto& w) { return !w->done; }));
}

std::stop_token RequestThread::CurrentStop() {
    return currentStop;
}

void RequestThread::SetCurrentStop(std::stop_token stop) {
    currentStop = std::move(stop);
}

}  // namespace Trelmo::Request
