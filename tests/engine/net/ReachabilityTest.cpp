#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../ServicesTempDir.h"
#include "engine/Log.h"
#include "engine/net/ReachabilityDesktop.h"
#include "engine/net/ReachabilityFake.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr const char* kHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
constexpr const char* kLocalOnly = "eth0\t0010A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
constexpr const char* kDefault = "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
constexpr const char* kDefaultDown =
    "eth0\t00000000\t0100A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n";
constexpr const char* kV6Reject =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 ffffffff 00000001 00000001 00200200       lo\n";
constexpr const char* kV6Default =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "fe800000000000000000000000000001 00000400 00000001 00000000 00450003    wlan0\n";

}  // namespace

TEST(ReachabilityDesktop, DefaultRouteMeansLocalNetwork) {
    servicestest::TempDir temp;
    const fs::path& dir = temp.path;
    struct Case {
        std::string v4;
        std::string v6;
        NetworkReachability expected;
    };
    const Case cases[] = {
        {std::string(kHeader) + kLocalOnly, kV6Reject, NetworkReachability::NotReachable},
        {std::string(kHeader) + kLocalOnly + kDefault, "",
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {std::string(kHeader) + kDefaultDown, "", NetworkReachability::NotReachable},
        {kHeader, std::string(kV6Reject) + kV6Default,
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"garbage", "also garbage", NetworkReachability::NotReachable},
    };
    for (const auto& c : cases) {
        std::ofstream(dir / "route") << c.v4;
        std::ofstream(dir / "ipv6_route") << c.v6;
        EXPECT_EQ(ReachabilityDesktop(dir / "route", dir / "ipv6_route").Probe(), c.expected)
            << c.v4 << c.v6;
    }
    EXPECT_EQ(ReachabilityDesktop(dir / "none", dir / "none6").Probe(),
              NetworkReachability::NotReachable);
}

TEST(Reachability, ForcedOfflineOverridesTheProbe) {
    Log::SetConsole(false);
    auto fake =
        std::make_shared<ReachabilityFake>(NetworkReachability::ReachableViaCarrierDataNetwork);
    Reachability::SetCurrent(fake);
    EXPECT_EQ(Reachability::Current(), NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(Reachability::IsReachable());

    Reachability::ToggleForcedOffline();
    EXPECT_TRUE(Reachability::IsForcedOffline());
    EXPECT_EQ(Reachability::Current(), NetworkReachability::NotReachable);
    EXPECT_FALSE(Reachability::IsReachable());
    Reachability::ToggleForcedOffline();
    EXPECT_EQ(Reachability::Current(), NetworkReachability::ReachableViaCarrierDataNetwork);

    fake->Set(NetworkReachability::NotReachable);
    EXPECT_FALSE(Reachability::IsReachable());
    Reachability::SetCurrent(nullptr);
}
