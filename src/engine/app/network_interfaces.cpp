/*
 * Walks the system's interface list once, noting which kinds of usable link it meets, and ranks
 * them only afterwards, so the answer doesn't depend on the order in which the system lists them.
 */
#include "engine/app/network_interfaces.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <string_view>

namespace engine {
namespace {
bool IsCarrierName(std::string_view n) {
    return n.starts_with("wwan") || n.starts_with("rmnet") || n.starts_with("ppp") || n.starts_with("ccmni");
}
}  // namespace

NetworkReachability NetworkInterfaces::Probe() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool local = false, carrier = false;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || !i->ifa_name) continue;
        const int family = i->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = i->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        (IsCarrierName(i->ifa_name) ? carrier : local) = true;
    }
    // The loop has no early exit, so this one release covers each path on which getifaddrs
    // succeeded.
    freeifaddrs(list);
    // With eth0 and wwan0 both usable, the local network wins.
    if (local) return NetworkReachability::ReachableViaLocalAreaNetwork;
    if (carrier) return NetworkReachability::ReachableViaCarrierDataNetwork;
    return NetworkReachability::NotReachable;
}

}  // namespace engine
