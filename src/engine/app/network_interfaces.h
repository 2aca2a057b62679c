#pragma once
#include "engine/app/application.h"

namespace engine {

// Reads the machine's network interfaces: any interface that is up, running and not loopback
// with an address counts; mobile-modem names count as the carrier network.
struct NetworkInterfaces {
    static NetworkReachability Probe();
};

}  // namespace engine
