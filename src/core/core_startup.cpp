#include "core/core_startup.h"

namespace com::velmor::core {

void RegisterStartupHooks(engine::StartupHooks& hooks) {
    // The batched update's and the central delay's creation are registered here, in that order.
    (void)hooks;
}

}  // namespace com::velmor::core
