#pragma once
#include "options.h"

// Runs the game in a desktop window; returns the process exit status.
int RunDesktop(const GameOptions& options);
// True when a window can be opened here (a display is reachable).
bool DesktopAvailable();
