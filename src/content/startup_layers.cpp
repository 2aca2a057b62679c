#include "content/startup_layers.h"

#include "core/core_startup.h"
#include "sdk/sdk_startup.h"

namespace content {

void StartupLayers::Register(engine::StartupHooks& hooks) {
    com::velmor::core::RegisterStartupHooks(hooks);
    BrivelSDK::RegisterStartupHooks(hooks);
}

}  // namespace content
