#pragma once
#include "content/game_scene_objects.h"
#include "content/level_data.h"
#include "engine/scene/scene_object.h"

namespace content {

// Builds the objects of one level under its own holder: the grid through its grid maker, the
// blocked cells, the chunks on their cells and the stage positions.
class LevelSceneBuilder {
public:
    static LevelSceneObjects Build(engine::SceneObject& levelsRoot, const LevelData& level, int levelIndex);
};

}  // namespace content
