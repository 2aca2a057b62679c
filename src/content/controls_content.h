#pragma once
#include "content/game_scene_objects.h"

namespace content {

// Adds the controls beyond the flow's own buttons to the game scene: the pause button and
// panel (resume, restart level, music, sound, full screen, quit), the level's name under its
// number, the notice that the levels start again and the no-audio-device notice. Call it after
// the level-loop content, which makes the panels these join.
void BuildControlsContent(const GameSceneObjects& built);

}  // namespace content
