/*
 * Writes a module's log lines in its own colour while its switch is on.
 */
#include "sdk/analytics/sdk_module.h"

#include "sdk/bootstrap/string_debug.h"

namespace BrivelSDK {

void SdkModule::ModuleLog(const std::string& line) const {
    if (enableModuleLogs) StringDebug::Log(line, LogColorCode());
}

}  // namespace BrivelSDK
