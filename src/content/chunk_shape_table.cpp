/*
 * Turns a chunk type number into its extent in cells and back, both from one constexpr table, so
 * the two directions can't disagree; an unknown type reads as 0 by 0 instead of indexing past the
 * table.
 */
#include "content/chunk_shape_table.h"

namespace content {
namespace {
struct Extent {
    int x, z;
};
// Indexed by ChunkTYpe: square, wide2, longh2, wide3, long3.
constexpr Extent kExtents[ChunkShapeTable::kShapeCount] = {{1, 1}, {2, 1}, {1, 2}, {3, 1}, {1, 3}};

bool Known(int chunkType) { return chunkType >= 0 && chunkType < ChunkShapeTable::kShapeCount; }
}  // namespace

std::optional<int> ChunkShapeTable::TypeOf(int cellsX, int cellsZ) {
    // The row index is the type itself: 1 by 3 matches the last row and gives 4, while 2 by 2
    // matches none.
    for (int t = 0; t < kShapeCount; ++t)
        if (kExtents[t].x == cellsX && kExtents[t].z == cellsZ) return t;
    return std::nullopt;
}

int ChunkShapeTable::CellsX(int chunkType) { return Known(chunkType) ? kExtents[chunkType].x : 0; }
int ChunkShapeTable::CellsZ(int chunkType) { return Known(chunkType) ? kExtents[chunkType].z : 0; }

std::string ChunkShapeTable::Describe(int chunkType) {
    return std::to_string(CellsX(chunkType)) + "x" + std::to_string(CellsZ(chunkType));
}

std::string ChunkShapeTable::AllShapes() {
    std::string out;
    for (int t = 0; t < kShapeCount; ++t) out += (t ? ", " : "") + Describe(t);
    return out;
}

}  // namespace content
