/*
 * Hands the same hooks object to five registration functions in turn. The sequence of these calls
 * fixes the registration order, so moving a line changes it.
 */
#include "content/startup_layers.h"

#include "content/device_services_content.h"
#include "core/console/console_startup.h"
#include "core/core_startup.h"
#include "sdk/sdk_startup.h"
#include "template/template_startup.h"

namespace content {

void StartupLayers::Register(engine::StartupHooks& hooks) {
    com::velmor::coreconsole::RegisterStartupHooks(hooks);
    Orvane::Toolset::RegisterStartupHooks(hooks);
    com::velmor::core::RegisterStartupHooks(hooks);
    DeviceServicesContent::Register(hooks);
    BrivelSDK::RegisterStartupHooks(hooks);
}

}  // namespace content
