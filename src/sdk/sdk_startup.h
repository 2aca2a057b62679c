#pragma once
#include "engine/core/startup_hooks.h"

namespace BrivelSDK {

// The SDK's start-up hook (the bootstrap), registered before the first scene. Called once by
// the app, after the core layer's.
void RegisterStartupHooks(engine::StartupHooks& hooks);

}  // namespace BrivelSDK
