#pragma once
#include "content/game_scene_objects.h"

namespace content {

// Adds the rescue run, camera rig, scenery, smooth-value pool and state panels to the game
// scene the puzzle recipe has built. Call it from the game scene recipe, after the levels.
void BuildLevelLoopContent(GameSceneObjects& built);

}  // namespace content
