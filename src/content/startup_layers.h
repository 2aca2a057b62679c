#pragma once
#include "engine/core/startup_hooks.h"

namespace content {

// Every layer's start-up hooks, registered in the one order the game starts in: the console's
// configuration files, the game manager, the batched update, the central delay, the SDK.
struct StartupLayers {
    static void Register(engine::StartupHooks& hooks);
};

}  // namespace content
