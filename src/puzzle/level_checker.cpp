/*
 * Judges level files by parsing each one, solving it, and running the path search on the
 * arrangements the solver hands to a callback. CheckFiles goes through CheckFile to CheckLevel,
 * and the report gathers the solution, the search figures and, for a refused level, one reason. A
 * refusal does not stop the run: its line goes to err, while accepted levels and the closing count
 * go to out.
 */
#include "puzzle/level_checker.h"

#include <algorithm>

#include "base/terminal_text.h"
#include "puzzle/level_file_parser.h"
#include "puzzle/path_search.h"

static_assert(puzzle::LevelFileParser::kMaxSize <= PathSearch::kLargestGridWidth,
              "the compact path search takes every grid a level file allows");

namespace puzzle {
namespace {

std::string CellName(const LevelData& level, int index) {
    return "(" + std::to_string(level.RowOf(index)) + "," + std::to_string(level.CollumnOf(index)) + ")";
}

}  // namespace

LevelChecker::LevelChecker(int branchBudget) : branchBudget_(branchBudget) {}

LevelCheckReport LevelChecker::CheckFile(const std::string& fileName) const {
    LevelParseResult parsed = LevelFileParser::ParseFile(fileName);
    if (!parsed.ok()) {
        LevelCheckReport report;
        report.fileName = fileName;
        report.fault = parsed.error;
        report.problem = report.fault.Describe();
        return report;
    }
    return CheckLevel(*parsed.level);
}

LevelCheckReport LevelChecker::CheckLevel(const LevelData& level) const {
    LevelCheckReport report;
    report.fileName = level.fileName;
    report.parsed = true;
    // Copied before solving, because the solver below works on the report's own level.
    report.level = level;
    PathSearchRequest request;
    request.start = level.startIndex;
    request.destination = level.destinationIndex;
    request.branchBudget = branchBudget_;
    // The callback keeps the worst case over the arrangements it is given: searches creating 12,
    // 40 and 7 branches leave largestSearch at 40. Once one search reaches the budget,
    // budgetReached stays set.
    report.solution = LevelSolver(report.level).Solve([&](const LevelBoardState& state) {
        const PathSearchResult found = PathSearch::Run(state.Graph(), request);
        report.largestSearch = std::max<long long>(report.largestSearch, found.branchesCreated);
        report.budgetReached = report.budgetReached || found.budgetReached;
    });
    const LevelSolution& s = report.solution;
    std::string reason;
    // The order matters: gaveUp is asked before solved, since a search that stopped early has not
    // shown the level to be unsolvable. The branch budget comes last, so it can refuse a level
    // that does have a solution.
    if (s.startsLinked)
        reason = "the level starts solved: open water already links the start to the destination";
    else if (s.gaveUp)
        reason = "no answer within " + std::to_string(s.statesVisited) +
                 " arrangements of the chunks; make the level smaller or use fewer chunks";
    else if (!s.solved)
        reason = "unsolvable: no moves of the chunks link the start to the destination";
    else if (report.budgetReached)
        reason = "a path search over its arrangements reaches the branch budget of " + std::to_string(branchBudget_);
    report.ok = reason.empty();
    if (!report.ok) {
        // Line and column are 0 because the fault belongs to the level as a whole, not to a place
        // in its text.
        report.fault = LevelFileError{level.fileName, 0, 0, reason};
        report.problem = report.fault.Describe();
    }
    return report;
}

std::string LevelChecker::DescribeMoves(const LevelData& level, const std::vector<ChunkMove>& moves) {
    std::string out;
    // Cells are written as row, then collumn, so chunk A moved two rows on from the corner reads
    // "A (0,0)->(2,0)".
    for (const ChunkMove& m : moves)
        out += (out.empty() ? "" : ", ") + std::string(1, m.letter) + " " + CellName(level, m.from) + "->" +
               CellName(level, m.to);
    return out;
}

int LevelChecker::CheckFiles(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) const {
    int refused = 0;
    for (const std::string& file : files) {
        const LevelCheckReport r = CheckFile(file);
        if (!r.ok) {
            ++refused;
            err << r.problem << '\n';
            continue;
        }
        const LevelData& l = r.level;
        // "start linked: no" can be fixed text, since a level that starts linked was refused
        // above.
        out << base::TerminalSafe(file) << ": \"" << base::TerminalSafe(l.name) << "\" " << l.size << "x" << l.size << ", " << l.chunks.size()
            << " chunks, start linked: no, solved in " << r.solution.moves.size() << " move"
            << (r.solution.moves.size() == 1 ? "" : "s") << " (" << DescribeMoves(l, r.solution.moves) << "), "
            << r.solution.statesVisited << " arrangements, largest search " << r.largestSearch << " branches of "
            << branchBudget_ << '\n';
    }
    out << files.size() << " level" << (files.size() == 1 ? "" : "s") << " checked, " << refused << " refused\n";
    // The result is 1 however many levels were refused, and 0 for an empty list.
    return refused == 0 ? 0 : 1;
}

}  // namespace puzzle
