#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "puzzle/level_data.h"
#include "puzzle/level_file_error.h"
#include "puzzle/level_solver.h"

namespace puzzle {

// What checking one level file found.
struct LevelCheckReport {
    std::string fileName;
    bool ok = false;
    LevelFileError fault;         // why the level is refused, when it is
    std::string problem;          // the same, as one printable line; empty when ok
    bool parsed = false;
    LevelData level;              // when parsed
    LevelSolution solution;       // when parsed
    long long largestSearch = 0;  // most branches one path search created over the solver's states
    bool budgetReached = false;
};

// What makes a level playable, for the level tool and the game's loader alike: a level must
// parse, must not start solved, must be solvable, and no path search over the arrangements its
// solver reaches may hit the branch budget.
class LevelChecker {
public:
    explicit LevelChecker(int branchBudget);

    LevelCheckReport CheckFile(const std::string& fileName) const;
    LevelCheckReport CheckLevel(const LevelData& level) const;

    // A line per good file and a summary on `out`, each refusal on `err`; the exit status:
    // 0 when every level passes, 1 otherwise.
    int CheckFiles(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) const;

    static std::string DescribeMoves(const LevelData& level, const std::vector<ChunkMove>& moves);

private:
    int branchBudget_;
};

}  // namespace puzzle
