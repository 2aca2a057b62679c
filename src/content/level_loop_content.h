#pragma once
#include "content/game_scene_parts.h"

namespace content {

// Adds the rescue run, camera rig, scenery, smooth-value pool and state panels to the game
// scene the puzzle recipe has built. Call it from the game scene recipe, after the levels.
void BuildLevelLoopContent(GameSceneParts& parts);

}  // namespace content
