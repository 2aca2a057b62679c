#pragma once
#include "engine/scene/scene_object.h"

class GridsOfTileMaker;

namespace content {

// Makes a level's grid the way the level tooling does: a grid maker centred on `parent`, its
// socket holder, and a size x size grid built by the grid maker itself.
class LevelGridFactory {
public:
    static GridsOfTileMaker* Build(engine::SceneObject& parent, int size);
};

}  // namespace content
