#pragma once
#include <array>
#include <optional>
#include <string>

// The shapes of ice chunks, cells along x by cells along z.
enum class ChunkTYpe : int {
    square = 0,  // 1 x 1
    wide2 = 1,   // 2 x 1
    longh2 = 2,  // 1 x 2
    wide3 = 3,   // 3 x 1
    long3 = 4,   // 1 x 3
};

// The one table of chunk shapes, keyed by ChunkTYpe: the board, the level files and the scene
// recipes all read a shape's size here.
class ChunkShapeTable {
public:
    struct Shape {
        ChunkTYpe type;
        int cellsX;
        int cellsZ;
    };
    static constexpr std::array<Shape, 5> kShapes = {{{ChunkTYpe::square, 1, 1},
                                                      {ChunkTYpe::wide2, 2, 1},
                                                      {ChunkTYpe::longh2, 1, 2},
                                                      {ChunkTYpe::wide3, 3, 1},
                                                      {ChunkTYpe::long3, 1, 3}}};

    // The shape of `type`; none for a value that names no shape.
    static const Shape* Find(ChunkTYpe type);
    // The type of a straight run of cellsX by cellsZ cells; none for any other extent.
    static std::optional<ChunkTYpe> TypeOf(int cellsX, int cellsZ);
    // Cells covered; 0 for a value that names no shape.
    static int CellsX(ChunkTYpe type);
    static int CellsZ(ChunkTYpe type);
    // "1x1", "2x1", ...: cells along x by cells along z.
    static std::string Describe(ChunkTYpe type);
    static std::string AllShapes();  // "1x1, 2x1, 1x2, 3x1, 1x3"
};

// Lists built from the table (the highlight outlines) are indexed by ChunkTYpe value.
static_assert([] {
    for (std::size_t i = 0; i < ChunkShapeTable::kShapes.size(); ++i)
        if (static_cast<std::size_t>(ChunkShapeTable::kShapes[i].type) != i) return false;
    return true;
}());
