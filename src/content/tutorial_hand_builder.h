#pragma once
#include "content/game_scene_objects.h"

namespace content {

// The tutorial of the first level: a hand that drags the chunk of the level's first winning move
// onto its landing cells, over and over, until the player's first touch.
struct TutorialHandBuilder {
    static constexpr int kTutorialLevelIndex = 0;
    static void Build(GameSceneObjects& built);
    // A pointing hand under `uiRoot`, hidden, with the drag motion on it: the tutorial's, and
    // the hint's.
    static engine::SceneObject* BuildHand(engine::SceneObject* uiRoot, const char* name);
};

}  // namespace content
