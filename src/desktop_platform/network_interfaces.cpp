/*
 * Judges whether the machine has a network from the kernel's own tables, without sending anything.
 * Probe collects the interfaces that are up and have an address, reads which ones carry a default
 * route, and Classify keeps the names found in both sets. Nothing is cached, so each Probe reads
 * the system afresh.
 */
#include "desktop_platform/network_interfaces.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <fstream>
#include <sstream>
#include <string_view>

namespace desktop_platform {
namespace {
bool IsCarrierName(std::string_view n) {
    return n.starts_with("wwan") || n.starts_with("rmnet") || n.starts_with("ppp") || n.starts_with("ccmni");
}

std::set<std::string> UsableInterfaces() {
    std::set<std::string> usable;
    ifaddrs* list = nullptr;
    // A failed query gives an empty set, which Classify turns into NotReachable.
    if (getifaddrs(&list) != 0) return usable;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || !i->ifa_name) continue;
        const int family = i->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = i->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        // The list has an entry per address; the set folds an interface with both IPv4 and IPv6
        // into one name.
        usable.insert(i->ifa_name);
    }
    freeifaddrs(list);
    return usable;
}
}  // namespace

std::set<std::string> NetworkInterfaces::DefaultRouteInterfaces(std::istream& ipv4Routes, std::istream& ipv6Routes) {
    std::set<std::string> out;
    std::string line;
    // IPv4: "Iface Destination Gateway Flags ... Mask ...", hex fields; the first line is a header.
    constexpr unsigned kRouteUp = 0x1;
    // Drops the header line; the IPv6 table has none.
    std::getline(ipv4Routes, line);
    while (std::getline(ipv4Routes, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags, refCount, use, metric, mask;
        if (!(fields >> iface >> destination >> gateway >> flags >> refCount >> use >> metric >> mask)) continue;
        unsigned flagBits = 0;
        try {
            flagBits = static_cast<unsigned>(std::stoul(flags, nullptr, 16));
        } catch (...) {
            // stoul throws on text that is not hex or is too large; only that line is lost.
            continue;
        }
        // An all-zero destination and mask match every address, which makes a default route. Flags
        // "0003" have the up bit set, "0002" do not.
        if (destination == "00000000" && mask == "00000000" && (flagBits & kRouteUp)) out.insert(iface);
    }
    // IPv6: "destination prefix-length source source-length next-hop metric refs use flags iface".
    while (std::getline(ipv6Routes, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, source, sourcePrefix, nextHop, metric, refs, use, flags, iface;
        if (!(fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refs >> use >> flags >>
              iface))
            continue;
        // Prefix length 00 is the default route; the kernel can list one on loopback too, which
        // leads nowhere.
        if (prefix == "00" && destination == std::string(32, '0') && iface != "lo") out.insert(iface);
    }
    return out;
}

NetworkReachability NetworkInterfaces::Classify(const std::set<std::string>& usable,
                                                const std::set<std::string>& defaultRoutes) {
    bool local = false, carrier = false;
    for (const std::string& name : usable) {
        if (!defaultRoutes.count(name)) continue;
        (IsCarrierName(name) ? carrier : local) = true;
    }
    // The local network wins when both kinds have a default route.
    if (local) return NetworkReachability::ReachableViaLocalAreaNetwork;
    if (carrier) return NetworkReachability::ReachableViaCarrierDataNetwork;
    return NetworkReachability::NotReachable;
}

NetworkReachability NetworkInterfaces::Probe() {
    const std::set<std::string> usable = UsableInterfaces();
    // One readable table is enough: a stream that did not open yields no lines and adds no names.
    std::ifstream ipv4("/proc/net/route"), ipv6("/proc/net/ipv6_route");
    // Without route tables to read (not Linux, or hidden), an interface that is up is the best
    // answer the system gives.
    if (!ipv4 && !ipv6) return Classify(usable, usable);
    return Classify(usable, DefaultRouteInterfaces(ipv4, ipv6));
}

}  // namespace desktop_platform
