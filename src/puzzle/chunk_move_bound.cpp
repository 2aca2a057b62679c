#include "puzzle/chunk_move_bound.h"

#include "puzzle/chunk_shape_table.h"

namespace puzzle {

ChunkMoveBound::ChunkMoveBound(const LevelData& level)
    : size_(level.size), start_(level.startIndex), destination_(level.destinationIndex) {
    const int cells = level.cellCount();
    for (int i = 0; i < cells; ++i) {
        if (!level.blocked[i]) water_.set(i);
        if (level.RowOf(i) > 0) notFirstRow_.set(i);
        if (level.RowOf(i) < size_ - 1) notLastRow_.set(i);
    }
    for (const LevelChunk& chunk : level.chunks) {
        std::vector<Cells>& at = placements_.emplace_back(cells);
        const int cellsX = ChunkShapeTable::CellsX(chunk.chunkType);
        const int cellsZ = ChunkShapeTable::CellsZ(chunk.chunkType);
        for (int anchor = 0; anchor < cells; ++anchor) {
            const int row = level.RowOf(anchor), collumn = level.CollumnOf(anchor);
            if (row + cellsX > size_ || collumn + cellsZ > size_) continue;
            Cells covered;
            for (int z = 0; z < cellsZ; ++z)
                for (int x = 0; x < cellsX; ++x) covered.set(level.IndexOf(row + x, collumn + z));
            if ((covered & ~water_).none()) at[anchor] = covered;
        }
    }
}

ChunkMoveBound::Cells ChunkMoveBound::Covered(Anchors anchors, int except) const {
    Cells covered;
    for (int c = 0; c < chunkCount(); ++c)
        if (c != except) covered |= placements_[c][anchors[c]];
    return covered;
}

ChunkMoveBound::Cells ChunkMoveBound::Spread(const Cells& cells) const {
    // Grid index = collumn * size + row: a row step is one bit, a collumn step `size` bits.
    return ((cells & notLastRow_) << 1) | ((cells & notFirstRow_) >> 1) | (cells << size_) | (cells >> size_);
}

ChunkMoveBound::Cells ChunkMoveBound::Flood(Cells reached, const Cells& passable) const {
    for (;;) {
        const Cells grown = (reached | Spread(reached)) & passable;
        if (grown == reached) return reached;
        reached = grown;
    }
}

// Open water is flooded from the start; while the destination stays out of reach, every chunk
// touching what was reached (or lying on the start) is lifted, one layer of chunks at a time.
// A walk across k chunks needs k layers at most, so the count never passes the moves needed.
int ChunkMoveBound::AtLeast(Anchors anchors, int lifted) const {
    Cells passable = water_ & ~Covered(anchors, lifted);
    Cells startCell;
    startCell.set(start_);
    std::vector<char> out(placements_.size(), 0);
    if (lifted >= 0) out[lifted] = 1;
    Cells reached;
    for (int layers = 0;; ++layers) {
        reached = Flood(reached | (startCell & passable), passable);
        if (reached.test(destination_)) return layers;
        const Cells touched = reached | Spread(reached) | startCell;
        bool liftedAny = false;
        for (int c = 0; c < chunkCount(); ++c) {
            const Cells& cells = placements_[c][anchors[c]];
            if (out[c] || (cells & touched).none()) continue;
            out[c] = 1;
            passable |= cells;
            liftedAny = true;
        }
        if (!liftedAny) return kNever;
    }
}

}  // namespace puzzle
