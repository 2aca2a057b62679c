/*
 * Each answer comes from a front-to-back walk over the constexpr table, so a row added there
 * reaches the sizes, the names and the list of shapes without a change here.
 */
#include "puzzle/chunk_shape_table.h"

const ChunkShapeTable::Shape* ChunkShapeTable::Find(ChunkTYpe type) {
    for (const Shape& shape : kShapes)
        if (shape.type == type) return &shape;
    return nullptr;
}

std::optional<ChunkTYpe> ChunkShapeTable::TypeOf(int cellsX, int cellsZ) {
    for (const Shape& shape : kShapes)
        if (shape.cellsX == cellsX && shape.cellsZ == cellsZ) return shape.type;
    return std::nullopt;
}

int ChunkShapeTable::CellsX(ChunkTYpe type) {
    const Shape* shape = Find(type);
    // A value outside the table gives 0 instead of failing, so Describe shows such a type as
    // "0x0".
    return shape ? shape->cellsX : 0;
}

int ChunkShapeTable::CellsZ(ChunkTYpe type) {
    const Shape* shape = Find(type);
    return shape ? shape->cellsZ : 0;
}

std::string ChunkShapeTable::Describe(ChunkTYpe type) {
    return std::to_string(CellsX(type)) + "x" + std::to_string(CellsZ(type));
}

std::string ChunkShapeTable::AllShapes() {
    std::string out;
    for (const Shape& shape : kShapes) out += (out.empty() ? "" : ", ") + Describe(shape.type);
    return out;
}
