#pragma once
#include <string>
#include <vector>

#include "puzzle/level_data.h"
#include "puzzle/move.h"
#include "puzzle/path_search_graph.h"

namespace puzzle {

// One arrangement of a level's chunks: the lowest covered cell of each chunk, by chunk.
// Answers what the grid's sockets would be and whether open water links start and destination.
class LevelBoardState {
public:
    explicit LevelBoardState(const LevelData& level);  // the chunks where the file puts them
    LevelBoardState(const LevelData& level, std::vector<int> anchors) : level_(&level), anchors_(std::move(anchors)) {}

    const LevelData& level() const { return *level_; }
    const std::vector<int>& anchors() const { return anchors_; }
    int AnchorOf(int chunk) const { return anchors_[chunk]; }
    void MoveChunk(int chunk, int anchor);
    // True when `move` is one of this arrangement's: its chunk sits at `from` and can be placed
    // at `to`, another anchor.
    bool CanPlay(const Move& move) const;
    // Plays the move when CanPlay; returns whether it did.
    bool Play(const Move& move);

    // True when the chunk fits the grid at `anchor` on cells that are neither blocked nor
    // covered by another chunk (its own cells count as free).
    bool CanPlace(int chunk, int anchor) const;
    // Every anchor other than its own where the chunk can be placed, lowest first: the
    // placements one drag reaches, since a held chunk floats over anything and only its
    // claim needs free cells.
    std::vector<int> PlacementsOf(int chunk) const;
    // Sockets by grid index as the game would have them, as IceTileSocketState values.
    std::vector<int> SocketStates() const;
    // The grid as the path search sees it: open where a socket would be Empty.
    PathSearchGraph Graph() const;
    // Start and destination both open and joined by four-neighbour steps over open water.
    bool Linked() const;
    // Whether they would be with every chunk lifted out: if not, no moves can ever link them.
    bool LinkedWithoutChunks() const;
    // A compact key: equal exactly when every chunk sits at the same place.
    std::string Key() const { return std::string(anchors_.begin(), anchors_.end()); }

private:
    std::vector<int> CoveredCells(int chunk, int anchor) const;
    std::vector<int> SocketStatesWithout(int chunk) const;
    bool FitsOn(const std::vector<int>& sockets, int chunk, int anchor) const;
    const LevelData* level_;
    std::vector<int> anchors_;
};

}  // namespace puzzle
