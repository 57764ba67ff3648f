#pragma once
// Reachable through the local network when the kernel has a usable default
// route (IPv4 or IPv6). Reads the routing tables only: no traffic is sent.
#include <filesystem>

#include "engine/net/Reachability.h"

namespace engine {

class ReachabilityDesktop final : public Reachability {
public:
    explicit ReachabilityDesktop(std::filesystem::path ipv4Routes = "/proc/net/route",
                                 std::filesystem::path ipv6Routes = "/proc/net/ipv6_route");
    NetworkReachability Probe() override;

private:
    std::filesystem::path ipv4Routes_;
    std::filesystem::path ipv6Routes_;
};

}  // namespace engine
