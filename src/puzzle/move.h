#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "puzzle/level_data.h"

namespace puzzle {

// One chunk's landing that changes its cells: chunk `chunk` (by its index in the level, and
// its letter) goes from its lowest cell `from` to `to` (grid indices).
struct Move {
    int chunk = 0;
    char letter = '?';
    int from = 0;
    int to = 0;

    // The move that takes this one back.
    Move Reversed() const { return {chunk, letter, to, from}; }
    bool operator==(const Move&) const = default;
};

// A move as text: the chunk's letter, then its lowest cell before and after as row,collumn
// ("b 2,2>2,0"), the form of move logs, replays and the level tool.
std::string MoveText(const LevelData& level, const Move& move);

// What reading a move's text gives: the move, or why the text names none of this level's.
struct MoveRead {
    std::optional<Move> move;
    std::string error;
};
// Reads MoveText's form back for `level`: the letter must name one of its chunks and both cells
// must lie on its grid. Whether the move can be played is the board's to say.
MoveRead ReadMove(const LevelData& level, std::string_view text);

}  // namespace puzzle
