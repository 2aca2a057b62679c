#pragma once
#include <optional>
#include <string>

#include "puzzle/level_data.h"

class GridsOfTileMaker;

namespace content {

// A new level read back from a grid the grid maker has just built: every cell open water,
// the start in the near left corner and the destination in the far right one.
class LevelSkeletonBuilder {
public:
    // Empty, with `error` set, when the built sockets do not lie one per cell in index order.
    static std::optional<puzzle::LevelData> FromGrid(const GridsOfTileMaker& grid, std::string& error);
    // "# ..." lines with the grid index of every cell, laid out as the level file's rows.
    static std::string IndexComment(const puzzle::LevelData& level);
};

}  // namespace content
