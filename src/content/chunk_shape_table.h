#pragma once
#include <optional>
#include <string>

namespace content {

// The five chunk shapes by the cells they cover; the value is the chunk's ChunkTYpe.
class ChunkShapeTable {
public:
    static constexpr int kShapeCount = 5;
    // ChunkTYpe value of a straight run of cellsX by cellsZ cells; none for any other extent.
    static std::optional<int> TypeOf(int cellsX, int cellsZ);
    static int CellsX(int chunkType);
    static int CellsZ(int chunkType);
    // "1x1", "2x1", ...: cells along x by cells along z.
    static std::string Describe(int chunkType);
    static std::string AllShapes();  // "1x1, 2x1, 1x2, 3x1, 1x3"
};

}  // namespace content
