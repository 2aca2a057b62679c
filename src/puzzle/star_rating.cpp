/*
 * Turns a move count into one to three stars.
 */
#include "puzzle/star_rating.h"

namespace puzzle {

int StarsFor(int movesMade, int fewestMoves) {
    if (movesMade <= fewestMoves) return 3;
    if (movesMade <= fewestMoves + 2) return 2;
    return 1;
}

}  // namespace puzzle
