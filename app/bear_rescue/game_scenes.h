#pragma once
#include "engine/core/engine.h"

// Gives a fresh engine the game's build list.
void InstallGameScenes(engine::Engine& engine);
