#pragma once
#include <string>

#include "puzzle/level_data.h"
#include "puzzle/level_solver.h"

namespace puzzle {

// What makes a level hard for a person, measured by the solver rather than guessed.
struct LevelMeasures {
    int fewestMoves = 0;
    int blockers = 0;      // the fewest chunks standing between the boat and the bear at the start
    int detours = 0;       // fewest moves that lift nothing in the way: room made, or a chunk moved twice
    int movedTwice = 0;    // chunks the solver's answer moves more than once
    int firstMoves = 0;    // every move the player can make first
    int waysIn = 0;        // first moves that some fewest-move answer starts with
    long long arrangements = 0;  // what the solver looked at to prove the fewest moves
    // The one number the curve is checked on: fewest moves, each detour counted again (it is a
    // move that does not look like progress), and half a step for each halving of the ways in.
    double difficulty = 0.;

    // "moves 4, blockers 3, detours 1, twice 0, ways in 2 of 40, arrangements 120, difficulty 6.3"
    std::string Describe() const;
};

class LevelDifficulty {
public:
    // None of the measures mean anything for a level the solver does not solve.
    static LevelMeasures Measure(const LevelData& level, const LevelSolution& solution);
    static LevelMeasures Measure(const LevelData& level);
};

}  // namespace puzzle
