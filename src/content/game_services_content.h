#pragma once
#include "content/game_scene_objects.h"

namespace content {

// What the game scene takes from the gameplay services: the demo ad network (once per process)
// and the rewarded boost offer at a level's end. Call it after the sound cues.
void BuildGameServicesContent(const GameSceneObjects& built);

}  // namespace content
