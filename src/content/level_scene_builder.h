#pragma once
#include "content/game_scene_objects.h"
#include "engine/scene/scene_object.h"
#include "puzzle/level_data.h"

namespace content {

class LevelHolderContent;

// Builds one level: its holder under the levels' root, which builds the rest when the level is
// first shown; and under the holder the grid through its grid maker, the blocked cells, the
// chunks on their cells and the stage positions.
class LevelSceneBuilder {
public:
    static LevelHolderContent* BuildHolder(engine::SceneObject& levelsRoot, const puzzle::LevelData& level, int levelIndex);
    static LevelSceneObjects BuildContent(engine::SceneObject& holder, const puzzle::LevelData& level);
};

}  // namespace content
