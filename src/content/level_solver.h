#pragma once
#include <functional>
#include <vector>

#include "content/level_board_state.h"
#include "content/level_data.h"

namespace content {

// One pick and drop: chunk `chunk` goes from its lowest cell `from` to `to` (grid indices).
struct ChunkMove {
    int chunk = 0;
    char letter = '?';
    int from = 0;
    int to = 0;
};

struct LevelSolution {
    bool startsLinked = false;     // open water already joins start and destination
    bool solved = false;           // a sequence of moves links them (none needed if startsLinked)
    bool gaveUp = false;           // the state limit was reached before an answer
    std::vector<ChunkMove> moves;  // fewest moves, in play order
    long long statesVisited = 0;
};

// Finds the fewest chunk moves that link the start to the destination, breadth first over the
// arrangements of the chunks. One move places one chunk anywhere it fits.
class LevelSolver {
public:
    using StateVisitor = std::function<void(const LevelBoardState&)>;
    static constexpr long long kDefaultStateLimit = 2'000'000;

    explicit LevelSolver(const LevelData& level, long long stateLimit = kDefaultStateLimit)
        : level_(level), stateLimit_(stateLimit) {}

    // `visit` sees every arrangement the solver reaches, the starting one first.
    LevelSolution Solve(const StateVisitor& visit = {}) const;

private:
    const LevelData& level_;
    long long stateLimit_;
};

}  // namespace content
