#pragma once
#include "engine/core/startup_hooks.h"

namespace Orvane::Toolset {

// The game template's start-up hook: the game manager is made before the first scene.
// Called once by the app, after the console's and before the core services'.
void RegisterStartupHooks(engine::StartupHooks& hooks);

}  // namespace Orvane::Toolset
