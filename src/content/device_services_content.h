#pragma once
#include "engine/core/startup_hooks.h"

namespace content {

// The designer's values for the device, network and touch services of the shipped game.
struct DeviceServicesSettings {
    bool showFPS = false;
    bool showGameSpeed = false;
    int targetedFramePerSec = 60;
    // Empties the player's store once per version: for test builds only, never shipped on.
    bool resetPreferencesAtBegining = false;
};

// Creates the process-wide device, network and touch services before the first scene.
struct DeviceServicesContent {
    // Read when the services are made; a front end may change it before boot (--show-fps).
    static DeviceServicesSettings settings;
    static void Register(engine::StartupHooks& hooks);
};

}  // namespace content
