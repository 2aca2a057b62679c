/*
 * Solves one level file and prints the moves as a log. Exit status 1 covers a file that does not
 * parse and a level without a solution.
 */
#include "base/terminal_text.h"
#include "commands.h"
#include "puzzle/level_file_parser.h"
#include "puzzle/level_solver.h"
#include "puzzle/move_log.h"

// The solver's moves as a move log, which the game's --replay plays.
int RunSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1 || args[0].starts_with("--")) {
        err << "usage: bear-rescue-levels solve FILE\n";
        return 2;
    }
    const puzzle::LevelParseResult parsed = puzzle::LevelFileParser::ParseFile(args[0]);
    if (!parsed.ok()) {
        err << "solve: " << parsed.error.Describe() << '\n';
        return 1;
    }
    const puzzle::LevelData& level = *parsed.level;
    const puzzle::LevelSolution solution = puzzle::LevelSolver(level).Solve();
    // Giving up is told apart from having no solution, because a search stopped at its limit
    // proves nothing about the level.
    if (!solution.solved) {
        err << "solve: " << base::TerminalSafe(args[0])
            << (solution.gaveUp ? ": the solver gave up within its limit of arrangements\n" : ": no moves link start and destination\n");
        return 1;
    }
    // The log carries the level's file name along with its moves, one line for each, in the
    // solver's order.
    puzzle::MoveLog log{puzzle::LevelFileName(level), {}};
    for (const puzzle::Move& move : solution.moves) log.lines.push_back(puzzle::MoveText(level, move));
    out << log.Text();
    return 0;
}
