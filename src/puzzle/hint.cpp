/*
 * Turns a solver's answer into a hint, running the solver first when given a board.
 */
#include "puzzle/hint.h"

namespace puzzle {

Hint HintFrom(const LevelBoardState& board, long long stateLimit) {
    return HintOf(LevelSolver(board.level(), stateLimit).SolveFrom(board));
}

Hint HintOf(const LevelSolution& solution) {
    Hint hint;
    // Linked is settled before the moves are looked at, because front() needs at least one. gaveUp
    // then tells an unfinished search from a proven dead end.
    if (solution.startsLinked) {
        hint.answer = Hint::Answer::Linked;
    } else if (solution.solved) {
        hint.answer = Hint::Answer::Move;
        hint.move = solution.moves.front();
        hint.movesLeft = static_cast<int>(solution.moves.size());
    } else {
        hint.answer = solution.gaveUp ? Hint::Answer::GaveUp : Hint::Answer::Unsolvable;
    }
    return hint;
}

}  // namespace puzzle
