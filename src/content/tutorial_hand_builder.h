#pragma once
#include "content/game_scene_objects.h"

namespace content {

// The tutorial of the first level: a hand that drags the chunk of the level's first winning move
// onto its landing cells, over and over, until the player's first touch.
struct TutorialHandBuilder {
    static constexpr int kTutorialLevelIndex = 0;
    static void Build(GameSceneObjects& built);
};

}  // namespace content
