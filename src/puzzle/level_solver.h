#pragma once
#include <atomic>
#include <functional>
#include <vector>

#include "puzzle/level_board_state.h"
#include "puzzle/level_data.h"
#include "puzzle/move.h"

namespace puzzle {

// The solver's moves are the model's moves.
using ChunkMove = Move;

struct LevelSolution {
    bool startsLinked = false;     // open water already joins start and destination
    bool solved = false;           // a sequence of moves links them (none needed if startsLinked)
    bool gaveUp = false;           // the state limit was reached, or the search was called off
    std::vector<ChunkMove> moves;  // fewest moves, in play order
    long long statesVisited = 0;
};

// Finds the fewest chunk moves that link the start to the destination. One move places one
// chunk anywhere it fits. The search is best first over the arrangements of the chunks, led by
// the fewest chunks that still stand between start and destination: a move that lifts none of
// them is weighed only once moves that do cannot do it in fewer, so a big board of chunks
// lying elsewhere costs little. Arrangements are kept once each, up to the state limit, which
// bounds both time and memory.
class LevelSolver {
public:
    using StateVisitor = std::function<void(const LevelBoardState&)>;
    // About a second and 50 MB at the most on a desktop core; shipped levels need a few thousand.
    static constexpr long long kDefaultStateLimit = 250'000;

    explicit LevelSolver(const LevelData& level, long long stateLimit = kDefaultStateLimit)
        : level_(level), stateLimit_(stateLimit) {}

    // `visit` sees every arrangement the solver reaches, once each, the starting one first.
    // Setting `*callOff` from another thread ends the search soon after, as given up.
    LevelSolution Solve(const StateVisitor& visit = {}, const std::atomic<bool>* callOff = nullptr) const;
    // The same from an arrangement of this solver's level other than the file's: the moves
    // still needed from a board as it stands.
    LevelSolution SolveFrom(const LevelBoardState& first, const StateVisitor& visit = {},
                            const std::atomic<bool>* callOff = nullptr) const;
    // Looks for answers of at most `moves` only: the search ends, unsolved and not given up,
    // once every arrangement left needs more.
    LevelSolver& AtMost(int moves) {
        mostMoves_ = moves;
        return *this;
    }

private:
    const LevelData& level_;
    long long stateLimit_;
    int mostMoves_ = 1 << 30;
};

}  // namespace puzzle
