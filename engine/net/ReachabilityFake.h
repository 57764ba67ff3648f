/*
 * Gives back a stored answer and counts how often it was asked. Both values are atomic, so a test
 * can change or read them while another thread probes.
 */
#pragma once
// A probe whose answer a test sets.
#include <atomic>

#include "engine/net/Reachability.h"

namespace engine {

class ReachabilityFake final : public Reachability {
public:
    explicit ReachabilityFake(
        NetworkReachability value = NetworkReachability::ReachableViaLocalAreaNetwork)
        : value_(value) {}
    NetworkReachability Probe() override {
        ++probes_;
        return value_.load();
    }
    void Set(NetworkReachability value) { value_ = value; }
    int Probes() const { return probes_.load(); }

private:
    std::atomic<NetworkReachability> value_;
    std::atomic<int> probes_{0};
};

}  // namespace engine
