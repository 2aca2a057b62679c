#pragma once
#include <bitset>
#include <cstdint>
#include <vector>

#include "puzzle/level_data.h"

namespace puzzle {

// A level's cells as bit sets, for the solver: where each chunk lies at each anchor, and how
// few chunks must still leave their place before open water can link start and destination.
class ChunkMoveBound {
public:
    using Cells = std::bitset<256>;
    using Anchors = const std::uint8_t*;  // one anchor per chunk
    static constexpr int kNever = 1 << 20;

    explicit ChunkMoveBound(const LevelData& level);

    int chunkCount() const { return static_cast<int>(placements_.size()); }
    // The cells the chunk covers at `anchor`; empty where it would hang over the border or lie
    // on a blocked cell.
    const Cells& CellsAt(int chunk, int anchor) const { return placements_[chunk][anchor]; }
    // Every chunk's cells but those of `except` (-1 for none).
    Cells Covered(Anchors anchors, int except) const;

    // The fewest chunks that must leave their place before open water links start and
    // destination, with chunk `lifted` (if any) already out of the water; kNever when blocked
    // cells alone part them. Never more than the moves still needed: each move lifts one chunk.
    int AtLeast(Anchors anchors, int lifted = -1) const;

private:
    // One step in the four directions of the grid.
    Cells Spread(const Cells& cells) const;
    // Everything reached from `reached` by steps within `passable`.
    Cells Flood(Cells reached, const Cells& passable) const;

    int size_;
    int start_;
    int destination_;
    Cells water_;         // cells of the grid that are not blocked
    Cells notFirstRow_;   // cells with a neighbour at row - 1 ...
    Cells notLastRow_;    // ... and at row + 1
    std::vector<std::vector<Cells>> placements_;  // by chunk, then anchor
};

}  // namespace puzzle
