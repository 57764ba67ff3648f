/*
 * Scans the IPv4 table, then the IPv6 one, for a default route and stops at the first usable one.
 * Both scans split a row into text columns, pass over rows that are too short, and leave the
 * verdict on flags and interface to usable().
 */
#include "engine/net/ReachabilityDesktop.h"

#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;

// The route must be up, not rejecting, and on an interface other than loopback: flags 0x0003 pass,
// 0x0201 do not.
bool usable(unsigned long flags, const std::string& iface) {
    return (flags & kRouteUp) && !(flags & kRouteReject) && iface != "lo";
}

// Columns: Iface Destination Gateway Flags RefCnt Use Metric Mask ...
bool ipv4Default(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string iface, destination, gateway, flags;
        if (!(row >> iface >> destination >> gateway >> flags)) continue;
        // The flags are hexadecimal text, hence base 16. std::stoul throws when they are not a
        // number, and Probe() catches that.
        if (destination == "00000000" && usable(std::stoul(flags, nullptr, 16), iface)) return true;
    }
    return false;
}

// Columns: destination prefix-length source source-prefix next-hop metric refcnt use flags iface
bool ipv6Default(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string destination, prefix, source, sourcePrefix, nextHop, metric, refs, use, flags,
            iface;
        if (!(row >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refs >>
              use >> flags >> iface))
            continue;
        // The prefix length counts too: a route to ::/96 has the same all-zero destination but is
        // no default route.
        if (destination == std::string(32, '0') && prefix == "00" &&
            usable(std::stoul(flags, nullptr, 16), iface))
            return true;
    }
    return false;
}

}  // namespace

ReachabilityDesktop::ReachabilityDesktop(std::filesystem::path ipv4Routes,
                                         std::filesystem::path ipv6Routes)
    : ipv4Routes_(std::move(ipv4Routes)), ipv6Routes_(std::move(ipv6Routes)) {}

NetworkReachability ReachabilityDesktop::Probe() {
    // A file that cannot be opened reads as a table without rows, so it gives no route and no
    // exception.
    try {
        if (ipv4Default(ipv4Routes_) || ipv6Default(ipv6Routes_))
            return NetworkReachability::ReachableViaLocalAreaNetwork;
    } catch (const std::exception&) {
        // A table we cannot read says nothing about a route.
    }
    return NetworkReachability::NotReachable;
}

}  // namespace engine
