/*
 * Registers a hook that, in the AfterCodeLoad phase, loads the channel files, sets the global
 * settings and starts the channels' recording.
 */
#include "core/console/console_startup.h"

#include "core/console/core_console_configuretion_file_container.h"

namespace com::velmor::coreconsole {

void RegisterStartupHooks(engine::StartupHooks& hooks) {
    hooks.Register(engine::StartupPhase::AfterCodeLoad, "console configuration files",
                   [] { CoreConsoleConfiguretionFileContainer::FetchCoreConsoleConfiguretionFile(); });
}

}  // namespace com::velmor::coreconsole
