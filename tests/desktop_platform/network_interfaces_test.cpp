/*
 * Checks how the network state is worked out on Linux: which interfaces carry a default route, and
 * what kind of connection those interfaces give. The parsing and classifying steps get made-up
 * tables and name sets, so their cases do not depend on the machine. The last test runs the real
 * probe and compares it with a second, separately written reading of /proc and /sys.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "desktop_platform/network_interfaces.h"

namespace {

using desktop_platform::NetworkInterfaces;
using engine::NetworkReachability;
using Names = std::set<std::string>;

// The heading line that opens the kernel's IPv4 route table. DefaultRoutes puts it before each
// body, so the cases list routes only. The IPv6 table has no such line.
constexpr const char* kIpv4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

Names DefaultRoutes(const std::string& ipv4Body, const std::string& ipv6) {
    std::istringstream v4(kIpv4Header + ipv4Body), v6(ipv6);
    return NetworkInterfaces::DefaultRouteInterfaces(v4, v6);
}

TEST(NetworkInterfacesTest, OnlyADefaultRouteThatIsUpNamesItsInterface) {
    struct Case {
        const char* what;
        std::string ipv4, ipv6;
        Names expected;
    };
    // Zero destination and prefix length make this a default route. The flags, next to last, are
    // 3: up (1) and through a gateway (2).
    const std::string v6Default =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fd000000000000000000000000000001 "
        "00000400 00000002 00000000 00000003     wlan0\n";
    // Also all zeros in destination and prefix, but the flags lack the up bit 1 and the interface
    // is lo.
    const std::string v6Loopback =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 00000000000000000000000000000000 "
        "ffffffff 00000001 00000000 00200200       lo\n";
    // In the IPv4 rows the fourth column holds the flags: 0003 is up with a gateway, while 0002
    // has the gateway bit alone and must not count. The subnet row is up, but its destination and
    // mask are not zero.
    const Case cases[] = {
        {"an IPv4 default route", "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n", "", {"eth0"}},
        {"a local subnet only", "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n", "", {}},
        {"a default route that is down", "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n", "", {}},
        {"an IPv6 default route", "", v6Default, {"wlan0"}},
        {"the IPv6 loopback's catch-all", "", v6Loopback, {}},
        {"garbled lines are skipped", "eth0 zz\nwwan0\t00000000\t0\tqq\t0\t0\t0\t00000000\n", "short line\n", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(DefaultRoutes(c.ipv4, c.ipv6), c.expected) << c.what;
}

TEST(NetworkInterfacesTest, ReachableOnlyThroughAnInterfaceThatIsUpAndCarriesTheDefaultRoute) {
    struct Case {
        const char* what;
        Names usable, routes;
        NetworkReachability expected;
    };
    // An interface counts only when it is in both sets. Among those that count, a local network
    // wins over a modem, whatever else is up.
    const Case cases[] = {
        {"wired with a route", {"eth0"}, {"eth0"}, NetworkReachability::ReachableViaLocalAreaNetwork},
        {"up but no route anywhere", {"eth0"}, {}, NetworkReachability::NotReachable},
        {"the route's interface is down", {"eth0"}, {"wlan0"}, NetworkReachability::NotReachable},
        {"a modem with the route", {"wwan0"}, {"wwan0"}, NetworkReachability::ReachableViaCarrierDataNetwork},
        {"wi-fi beats the modem", {"wwan0", "wlan0"}, {"wwan0", "wlan0"},
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"nothing up", {}, {"eth0"}, NetworkReachability::NotReachable},
    };
    for (const Case& c : cases) EXPECT_EQ(NetworkInterfaces::Classify(c.usable, c.routes), c.expected) << c.what;
}

// The machine's answer read another way than the probe reads it: a default route (IPv4 or
// IPv6) through an interface that /sys says is up and running.
bool MachineHasADefaultRoute() {
    // Administratively up (flag 0x1) with its carrier not down.
    auto upAndRunning = [](const std::string& iface) {
        // The flags file holds hexadecimal text with a 0x prefix, which std::hex accepts. A
        // missing file makes the extraction fail, so the interface counts as down.
        std::ifstream flags("/sys/class/net/" + iface + "/flags"), state("/sys/class/net/" + iface + "/operstate");
        unsigned bits = 0;
        std::string operstate;
        // Any operstate but "down" passes, since some drivers report "unknown" for a working link.
        return iface != "lo" && flags >> std::hex >> bits && (bits & 0x1) && state >> operstate && operstate != "down";
    };
    std::ifstream ipv4("/proc/net/route"), ipv6("/proc/net/ipv6_route");
    std::string line;
    // Drops the heading line. The IPv6 loop below has none to drop.
    std::getline(ipv4, line);
    while (std::getline(ipv4, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags, refCount, use, metric, mask;
        // The mask is the eighth column, so the ones between are read just to reach it. It must be
        // zero too: a zero destination with another mask covers only part of the address space.
        if (fields >> iface >> destination >> gateway >> flags >> refCount >> use >> metric >> mask &&
            destination == "00000000" && mask == "00000000" && upAndRunning(iface))
            return true;
    }
    while (std::getline(ipv6, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, rest, iface;
        if (!(fields >> destination >> prefix)) continue;
        // Eight columns follow the prefix and the interface name is the last, so the final value
        // left in iface is the name.
        for (int i = 0; i < 8 && fields >> rest; ++i) iface = rest;
        if (destination == std::string(32, '0') && prefix == "00" && upAndRunning(iface)) return true;
    }
    return false;
}

TEST(NetworkInterfacesTest, TheProbeGivesTheMachinesOwnAnswer) {
    // Only reachable or not is compared, because the second reading does not tell a local network
    // from a carrier's.
    EXPECT_EQ(NetworkInterfaces::Probe() != NetworkReachability::NotReachable, MachineHasADefaultRoute());
}

}  // namespace
