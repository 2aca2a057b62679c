/*
 * Pairs a registered callback with its repeat rule and a mark of its first call.
 */
#pragma once
#include "services/network/network_callback.h"

namespace com::velmor::gameplay::service {

struct NetworkEvent {
    bool isCalledEveryTimeOnNetworkStatusChanged = false;
    NetworkCallback OnNetworkEvent;
    bool isCalledOnced = false;
};

}  // namespace com::velmor::gameplay::service
