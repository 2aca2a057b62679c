#pragma once
#include "content/game_scene_objects.h"
#include "engine/scene/scene_object.h"
#include "puzzle/level_data.h"

namespace content {

// Builds the objects of one level under its own holder: the grid through its grid maker, the
// blocked cells, the chunks on their cells and the stage positions.
class LevelSceneBuilder {
public:
    static LevelSceneObjects Build(engine::SceneObject& levelsRoot, const puzzle::LevelData& level, int levelIndex);
};

}  // namespace content
