/*
 * Maps grid cells to points; a chunk's centre is built from its first cell's centre, so both share
 * one origin.
 */
#include "puzzle/level_geometry.h"

#include "puzzle/chunk_shape_table.h"

namespace puzzle {

Point3 LevelGeometry::CellCentre(const LevelData& level, int row, int collumn) {
    // Size 4 gives 1.5, so indices 0 to 3 land on -1.5 to 1.5.
    const float half = (level.size - 1) * 0.5f;
    return {row - half, 0.f, collumn - half};
}

Point3 LevelGeometry::ChunkCentre(const LevelData& level, ChunkTYpe chunkType, int row, int collumn) {
    const Point3 first = CellCentre(level, row, collumn);
    // Centres are one unit apart, so three cells shift the middle by 1 and a single cell by 0.
    return first + Point3{(ChunkShapeTable::CellsX(chunkType) - 1) * 0.5f, 0.f,
                                   (ChunkShapeTable::CellsZ(chunkType) - 1) * 0.5f};
}

}  // namespace puzzle
