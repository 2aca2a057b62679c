#pragma once
#include "engine/core/startup_hooks.h"

namespace com::velmor::coreconsole {

// The console's start-up hook: its configuration files load right after the code, before
// any other start-up step. Called once by the app, first of all layers.
void RegisterStartupHooks(engine::StartupHooks& hooks);

}  // namespace com::velmor::coreconsole
