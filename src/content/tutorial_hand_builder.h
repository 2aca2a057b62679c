#pragma once
#include "content/game_scene_objects.h"

namespace content {

// The tutorial of the first level: a hand over its first chunk that shows the drag, until the
// player's first touch.
struct TutorialHandBuilder {
    static constexpr int kTutorialLevelIndex = 0;
    static void Build(GameSceneObjects& built);
};

}  // namespace content
