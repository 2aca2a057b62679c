#pragma once
#include "engine/platform/platform.h"
#include "options.h"

// Runs the game in a desktop window; returns the process exit status.
int RunDesktop(const GameOptions& options, engine::Platform platform);
// True when a window can be opened here (a display is reachable).
bool DesktopAvailable();
