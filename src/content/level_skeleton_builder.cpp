/*
 * Reads a fresh level out of a built grid and prints its cell numbering. FromGrid accepts the grid
 * when its size, socket count, stored indices and positions all agree with LevelData::IndexOf, and
 * then fills in defaults. IndexComment prints through the same IndexOf, so its numbers match the
 * cells.
 */
#include "content/level_skeleton_builder.h"

#include <cmath>
#include <iomanip>
#include <sstream>

#include "board/grids_of_tile_maker.h"
#include "board/ice_tile_socket.h"
#include "puzzle/stage_position_defaults.h"

namespace content {

std::optional<puzzle::LevelData> LevelSkeletonBuilder::FromGrid(const GridsOfTileMaker& grid, std::string& error) {
    puzzle::LevelData level;
    level.size = grid.widthHeight.x;
    // A level has one size for both sides, so a 5 by 6 grid is refused. The size is set before
    // this test because cellCount() below depends on it.
    if (grid.widthHeight.x != grid.widthHeight.y || level.size < 1) {
        error = "the grid is not square";
        return std::nullopt;
    }
    if (static_cast<int>(grid.iceTileSockets.size()) != level.cellCount()) {
        error = "the grid maker built " + std::to_string(grid.iceTileSockets.size()) + " sockets for " +
                std::to_string(level.cellCount()) + " cells";
        return std::nullopt;
    }
    for (int i = 0; i < level.cellCount(); ++i) {
        const IceTileSocket* socket = grid.iceTileSockets[i].get();
        if (!socket) {
            error = "socket " + std::to_string(i) + " is missing";
            return std::nullopt;
        }
        const engine::Vector3 p = socket->transform().localPosition();
        // Local x gives the row and z the column. Rounding absorbs float error: with a scale of 2,
        // x = 5.9999 gives 2.99995 and so row 3, where a plain cast would give 2.
        const int row = static_cast<int>(std::lround(p.x / grid.gridScale));
        const int collumn = static_cast<int>(std::lround(p.z / grid.gridScale));
        // The stored index and the position must both lead back to i, so no two sockets can pass
        // for the same cell.
        if (socket->gridIndex != i || level.IndexOf(row, collumn) != i) {
            error = "socket " + std::to_string(i) + " has index " + std::to_string(socket->gridIndex) +
                    " and sits at cell (" + std::to_string(row) + ", " + std::to_string(collumn) + ")";
            return std::nullopt;
        }
    }
    level.name = "New Level";
    level.blocked.assign(level.cellCount(), false);
    level.startIndex = 0;
    level.destinationIndex = level.cellCount() - 1;
    // Applied last, so that it gets a level whose size, start and destination are already set.
    puzzle::StagePositionDefaults::Apply(level);
    return level;
}

std::string LevelSkeletonBuilder::IndexComment(const puzzle::LevelData& level) {
    // Every number is padded to the width of the largest index: with 25 cells that is 24, so 4
    // prints as " 4".
    const int digits = static_cast<int>(std::to_string(level.cellCount() - 1).size());
    std::ostringstream out;
    out << "# Grid index of each cell (the first row is the far line):\n";
    for (int collumn = level.size - 1; collumn >= 0; --collumn) {
        out << "#";
        for (int row = 0; row < level.size; ++row) out << ' ' << std::setw(digits) << level.IndexOf(row, collumn);
        out << '\n';
    }
    return out.str();
}

}  // namespace content
