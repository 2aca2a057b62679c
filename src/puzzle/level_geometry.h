#pragma once
#include "puzzle/level_data.h"

namespace puzzle {

// Where cells and chunks of a level sit in the level holder's space: the grid's centre at the
// origin, one unit per cell, local x along a line, local z across the lines.
class LevelGeometry {
public:
    static Point3 CellCentre(const LevelData& level, int row, int collumn);
    // Centre of a chunk of `chunkType` whose lowest cell is (row, collumn).
    static Point3 ChunkCentre(const LevelData& level, ChunkTYpe chunkType, int row, int collumn);
    static Point3 ChunkCentre(const LevelData& level, const LevelChunk& chunk) {
        return ChunkCentre(level, chunk.chunkType, chunk.row, chunk.collumn);
    }
};

}  // namespace puzzle
