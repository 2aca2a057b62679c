#pragma once
#include "engine/scene/scene_object.h"
#include "puzzle/level_data.h"

class IceTileChunk;

namespace content {

// Makes one ice chunk of a level under `chunksHolder`, whose origin is the grid's centre and
// whose unit is one cell (the drag limits assume both): the chunk with its collider on the
// chunks' layer, the floating body it sinks, and one unit centred on each covered cell.
class IceChunkBuilder {
public:
    static constexpr float kSnapDistance = 0.4f;  // under half a cell: one socket per unit
    static IceTileChunk* Build(engine::SceneObject& chunksHolder, const puzzle::LevelData& level, const puzzle::LevelChunk& chunk);
};

}  // namespace content
