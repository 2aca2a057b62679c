#pragma once
#include <istream>
#include <set>
#include <string>

#include "engine/app/application.h"

namespace desktop_platform {

using engine::NetworkReachability;

// Reads reachability from the operating system without opening a connection: the network is
// reachable when an interface that is up, running and not loopback, with an address, also
// carries a default route. Mobile-modem names count as the carrier network.
struct NetworkInterfaces {
    static NetworkReachability Probe();

    // The pure parts of the probe, apart so they can be checked against fixed tables.
    // Interfaces named by a default route in the kernel's IPv4 and IPv6 route tables (the text
    // forms of /proc/net/route and /proc/net/ipv6_route); unreadable lines are skipped.
    static std::set<std::string> DefaultRouteInterfaces(std::istream& ipv4Routes, std::istream& ipv6Routes);
    static NetworkReachability Classify(const std::set<std::string>& usableInterfaces,
                                        const std::set<std::string>& defaultRouteInterfaces);
};

}  // namespace desktop_platform
