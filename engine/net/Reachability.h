#pragma once
// Whether the device can reach the network, and how. The app polls it (every
// few seconds); the desktop player can force it offline, which also makes
// every request fail as a network error without sending anything.
#include <memory>

namespace engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class Reachability {
public:
    virtual ~Reachability() = default;
    virtual NetworkReachability Probe() = 0;

    // The installed probe's answer (a ReachabilityDesktop until one is
    // installed), or NotReachable while forced offline.
    static NetworkReachability Current();
    static bool IsReachable() { return Current() != NetworkReachability::NotReachable; }
    static void SetCurrent(std::shared_ptr<Reachability> probe);

    static void SetForcedOffline(bool offline);
    static bool IsForcedOffline();
    static void ToggleForcedOffline();
};

}  // namespace engine
