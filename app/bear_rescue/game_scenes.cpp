#include "game_scenes.h"

// The game scene recipes are not in the build yet; an empty build list makes the headless
// game say so.
void InstallGameScenes(engine::Engine& engine) { (void)engine; }
