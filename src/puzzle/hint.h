#pragma once
#include "puzzle/level_board_state.h"
#include "puzzle/level_solver.h"
#include "puzzle/move.h"

namespace puzzle {

// What a hint says about a board as it stands.
struct Hint {
    enum class Answer {
        Move,        // `move` is the first of the fewest that link start and destination
        Linked,      // open water already links them: nothing to do
        Unsolvable,  // no moves from here link them
        GaveUp,      // the solver reached its limit before an answer
    };
    Answer answer = Answer::GaveUp;
    Move move;
    int movesLeft = 0;  // the fewest moves from the board, when solved
};

// The solver's next move from `board`.
Hint HintFrom(const LevelBoardState& board, long long stateLimit = LevelSolver::kDefaultStateLimit);
// What a solution from a board says as a hint.
Hint HintOf(const LevelSolution& solution);

}  // namespace puzzle
