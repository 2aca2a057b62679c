#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "puzzle/level_data.h"
#include "puzzle/level_solver.h"

namespace puzzle {

// What a generated level is to be: its board, its chunks, and how many moves it must take.
struct LevelRecipe {
    int size = 5;
    std::array<int, 5> chunks{};  // how many of each shape, indexed by ChunkTYpe
    int rocks = 0;                // blocked cells
    int fewestMoves = 3;          // exactly what the solver must prove
    std::uint64_t seed = 1;
    int tries = 400;              // fresh boards before giving up
    int climbSteps = 200;         // changes tried on each board to bring it to the wished count
    // Levels whose solver looks at more arrangements than this are passed over: the game checks
    // every level at start, and a phone pays for each arrangement.
    long long arrangementLimit = 5'000;
    std::string name = "Generated";
    std::string chapter;

    int chunkCount() const;
};

struct GeneratedLevel {
    LevelData level;
    LevelSolution solution;
    int boardsTried = 0;
};

// Makes levels the solver proves: solvable, not solved at the start, in exactly the wished
// fewest moves. The same recipe and seed give the same level on every machine: the random
// numbers are our own, not the standard library's distributions, which differ between builds.
class LevelGenerator {
public:
    explicit LevelGenerator(LevelRecipe recipe) : recipe_(std::move(recipe)) {}
    // None when no board within the tries came out right, or the recipe cannot fit the grid.
    std::optional<GeneratedLevel> Generate() const;
    // Why the recipe can never give a level; empty when it may.
    std::string Problem() const;

private:
    LevelRecipe recipe_;
};

}  // namespace puzzle
