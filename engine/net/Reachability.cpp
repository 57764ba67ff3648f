/*
 * Answers from a forced-offline flag first, and otherwise from one shared probe, made on first
 * use. The flag is atomic and a mutex guards the probe pointer.
 */
#include "engine/net/Reachability.h"

#include <atomic>
#include <mutex>

#include "engine/Log.h"
#include "engine/net/ReachabilityDesktop.h"

namespace engine {
namespace {

std::mutex g_mutex;
std::shared_ptr<Reachability> g_probe;
std::atomic<bool> g_forcedOffline{false};

}  // namespace

NetworkReachability Reachability::Current() {
    if (g_forcedOffline.load()) return NetworkReachability::NotReachable;
    std::shared_ptr<Reachability> probe;
    {
        std::lock_guard lock(g_mutex);
        if (!g_probe) g_probe = std::make_shared<ReachabilityDesktop>();
        // The copy keeps the probe alive while Probe() runs outside the lock, even if SetCurrent()
        // replaces it meanwhile.
        probe = g_probe;
    }
    return probe->Probe();
}

void Reachability::SetCurrent(std::shared_ptr<Reachability> probe) {
    // A null probe brings the default back: the next Current() that needs one makes it.
    std::lock_guard lock(g_mutex);
    g_probe = std::move(probe);
}

void Reachability::SetForcedOffline(bool offline) {
    if (g_forcedOffline.exchange(offline) != offline)
        Log::Info(offline ? "Network forced offline" : "Network no longer forced offline");
}

bool Reachability::IsForcedOffline() {
    return g_forcedOffline.load();
}

void Reachability::ToggleForcedOffline() {
    SetForcedOffline(!IsForcedOffline());
}

}  // namespace engine
