#pragma once
#include "content/game_scene_objects.h"

namespace content {

// The controls of moves as data in the game scene: UNDO and HINT in play with the hint's hand,
// its message and the stuck board's notice, and the score line on the result panels. Call it
// after the state panels and the controls are built.
void BuildMoveControlsContent(const GameSceneObjects& built);

}  // namespace content
