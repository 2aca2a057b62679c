#pragma once
#include <string>
#include <vector>

#include "puzzle/chunk_shape_table.h"
#include "puzzle/point3.h"

namespace puzzle {

// One ice chunk of a level: a straight run of cells starting at its lowest-index cell.
struct LevelChunk {
    char letter = '?';
    ChunkTYpe chunkType = ChunkTYpe::square;
    int row = 0;         // lowest covered cell along local x
    int collumn = 0;     // lowest covered line along local z
    int cellsX = 1;      // cells covered along local x
    int cellsZ = 1;      // lines covered along local z

    bool operator==(const LevelChunk&) const = default;
};

// A level as the designer wrote it, free of any scene object. Grid indices follow the
// grid maker's layout: index = collumn * size + row.
struct LevelData {
    std::string fileName;
    std::string name;
    std::string chapter;               // empty when the file names none
    int size = 0;                      // cells per line and number of lines
    std::vector<bool> blocked;         // by grid index: permanently filled cells
    int startIndex = -1;
    int destinationIndex = -1;
    std::vector<LevelChunk> chunks;    // in order of their first appearance in the file
    float fieldOfView = 60.f;          // vertical, degrees
    float runSpeedMultiplier = 1.f;
    // Stage positions in the level holder's space (grid centre at the origin, one unit per
    // cell); derived from the start and destination unless the file sets them.
    Point3 playerInitialPos;
    Point3 playerDancingPos;
    Point3 bearPosOne;
    Point3 bearDancingPos;

    int cellCount() const { return size * size; }
    int IndexOf(int row, int collumn) const { return collumn * size + row; }
    int RowOf(int index) const { return index % size; }
    int CollumnOf(int index) const { return index / size; }

    bool operator==(const LevelData&) const = default;
};

}  // namespace puzzle
