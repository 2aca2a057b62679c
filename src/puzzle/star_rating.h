#pragma once

namespace puzzle {

// The stars a won level earns: three in the solver's fewest moves, two within two more, else
// one. A count below the fewest (a solver that gave up on a larger bound) still earns three.
int StarsFor(int movesMade, int fewestMoves);

}  // namespace puzzle
