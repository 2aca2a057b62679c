#pragma once
#include "engine/core/startup_hooks.h"

namespace com::velmor::core {

// The core services' start-up hooks (the process-wide batched update and central delay),
// registered before the first scene. Called once by the app, after the game template's.
void RegisterStartupHooks(engine::StartupHooks& hooks);

}  // namespace com::velmor::core
