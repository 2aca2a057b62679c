/*
 * Works out the sockets afresh from the level and the chunk anchors for each question, so a move
 * changes one number and no stored grid can go stale. Blocked cells are laid first, then the
 * chunks; placement tests empty the moving chunk's own cells, and the link test closes each socket
 * that is not empty. The level is held by pointer and must outlive the state.
 */
#include "puzzle/level_board_state.h"

#include "puzzle/chunk_shape_table.h"
#include "puzzle/socket_state.h"

namespace puzzle {
namespace {
constexpr int kEmpty = static_cast<int>(IceTileSocketState::Empty);
constexpr int kOccupied = static_cast<int>(IceTileSocketState::Occupied);
constexpr int kFilled = static_cast<int>(IceTileSocketState::Filled);
}

LevelBoardState::LevelBoardState(const LevelData& level) : level_(&level) {
    for (const LevelChunk& c : level.chunks) anchors_.push_back(level.IndexOf(c.row, c.collumn));
}

// Takes the anchor unchecked; Play is the way in that tests the move first.
void LevelBoardState::MoveChunk(int chunk, int anchor) { anchors_[chunk] = anchor; }

bool LevelBoardState::CanPlay(const Move& move) const {
    // The range test comes first because the next line indexes anchors_ with the chunk. Comparing
    // `from` there refuses a move made for another arrangement.
    if (move.chunk < 0 || move.chunk >= static_cast<int>(anchors_.size())) return false;
    return anchors_[move.chunk] == move.from && move.to != move.from && CanPlace(move.chunk, move.to);
}

bool LevelBoardState::Play(const Move& move) {
    if (!CanPlay(move)) return false;
    MoveChunk(move.chunk, move.to);
    return true;
}

std::vector<int> LevelBoardState::CoveredCells(int chunk, int anchor) const {
    const LevelData& l = *level_;
    const ChunkTYpe type = l.chunks[chunk].chunkType;
    const int row = l.RowOf(anchor), collumn = l.CollumnOf(anchor);
    const int cellsX = ChunkShapeTable::CellsX(type), cellsZ = ChunkShapeTable::CellsZ(type);
    // Without this a chunk would wrap into the next collumn: on a grid of size 5, a 2 x 1 chunk at
    // row 4 would reach row 5, whose index is that of row 0 one collumn on.
    if (row + cellsX > l.size || collumn + cellsZ > l.size) return {};
    std::vector<int> cells;
    for (int z = 0; z < cellsZ; ++z)
        for (int x = 0; x < cellsX; ++x) cells.push_back(l.IndexOf(row + x, collumn + z));
    return cells;
}

std::vector<int> LevelBoardState::SocketStatesWithout(int chunk) const {
    std::vector<int> sockets = SocketStates();
    // Lets a chunk shift by less than its own length: a 2 x 1 chunk moved one row on still
    // overlaps a cell it covers now.
    for (int own : CoveredCells(chunk, anchors_[chunk])) sockets[own] = kEmpty;
    return sockets;
}

bool LevelBoardState::FitsOn(const std::vector<int>& sockets, int chunk, int anchor) const {
    if (anchor < 0 || anchor >= level_->cellCount()) return false;
    const std::vector<int> cells = CoveredCells(chunk, anchor);
    // No cells means the chunk hangs over the border; the loop below would find nothing in its way
    // and accept it.
    if (cells.empty()) return false;
    for (int cell : cells)
        if (sockets[cell] != kEmpty) return false;
    return true;
}

bool LevelBoardState::CanPlace(int chunk, int anchor) const {
    return FitsOn(SocketStatesWithout(chunk), chunk, anchor);
}

std::vector<int> LevelBoardState::PlacementsOf(int chunk) const {
    // Built once for all anchors, where calling CanPlace for each would rebuild the sockets every
    // time.
    const std::vector<int> sockets = SocketStatesWithout(chunk);
    std::vector<int> out;
    for (int anchor = 0; anchor < level_->cellCount(); ++anchor)
        if (anchor != anchors_[chunk] && FitsOn(sockets, chunk, anchor)) out.push_back(anchor);
    return out;
}

std::vector<int> LevelBoardState::SocketStates() const {
    std::vector<int> sockets(level_->cellCount(), kEmpty);
    for (int i = 0; i < level_->cellCount(); ++i)
        if (level_->blocked[i]) sockets[i] = kFilled;
    for (std::size_t c = 0; c < anchors_.size(); ++c)
        for (int cell : CoveredCells(static_cast<int>(c), anchors_[c])) sockets[cell] = kOccupied;
    return sockets;
}

PathSearchGraph LevelBoardState::Graph() const {
    std::vector<int> closed;
    const std::vector<int> sockets = SocketStates();
    for (int i = 0; i < static_cast<int>(sockets.size()); ++i)
        if (sockets[i] != kEmpty) closed.push_back(i);
    return PathSearchGraph::SquareGrid(level_->size, closed);
}

bool LevelBoardState::Linked() const { return Graph().Reaches(level_->startIndex, level_->destinationIndex); }

bool LevelBoardState::LinkedWithoutChunks() const {
    std::vector<int> blocked;
    for (int i = 0; i < level_->cellCount(); ++i)
        if (level_->blocked[i]) blocked.push_back(i);
    return PathSearchGraph::SquareGrid(level_->size, blocked).Reaches(level_->startIndex, level_->destinationIndex);
}

}  // namespace puzzle
