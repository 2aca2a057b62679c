#include "puzzle/level_difficulty.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>

#include "puzzle/chunk_move_bound.h"
#include "puzzle/level_board_state.h"

namespace puzzle {
namespace {

constexpr long long kFirstMoveSearchLimit = 20'000;

std::vector<std::uint8_t> Anchors(const std::vector<int>& anchors) { return {anchors.begin(), anchors.end()}; }

// Whether the level, after this first move, still takes only `left` more moves. The bound
// settles most moves without a search; the rest get a search a few times the size of the
// level's own, and one that runs out counts as no way in.
bool LeadsIn(const LevelData& level, const ChunkMoveBound& bound, const LevelBoardState& start, int chunk, int to,
             int left, long long searchLimit) {
    std::vector<int> after = start.anchors();
    after[chunk] = to;
    const int atLeast = bound.AtLeast(Anchors(after).data());
    if (atLeast > left) return false;
    if (atLeast == 0) return true;
    LevelBoardState moved = start;
    moved.MoveChunk(chunk, to);
    const LevelSolution s = LevelSolver(level, searchLimit).AtMost(left).SolveFrom(moved);
    return s.solved && !s.gaveUp && static_cast<int>(s.moves.size()) == left;
}

}  // namespace

std::string LevelMeasures::Describe() const {
    char line[200];
    std::snprintf(line, sizeof line,
                  "moves %d, blockers %d, detours %d, twice %d, ways in %d of %d, arrangements %lld, difficulty %.1f",
                  fewestMoves, blockers, detours, movedTwice, waysIn, firstMoves, arrangements, difficulty);
    return line;
}

LevelMeasures LevelDifficulty::Measure(const LevelData& level) { return Measure(level, LevelSolver(level).Solve()); }

LevelMeasures LevelDifficulty::Measure(const LevelData& level, const LevelSolution& solution) {
    LevelMeasures m;
    if (!solution.solved || solution.startsLinked) return m;
    const LevelBoardState start(level);
    const ChunkMoveBound bound(level);
    m.fewestMoves = static_cast<int>(solution.moves.size());
    m.blockers = bound.AtLeast(Anchors(start.anchors()).data());
    m.detours = m.fewestMoves - m.blockers;
    std::map<int, int> movesOf;
    for (const ChunkMove& move : solution.moves) ++movesOf[move.chunk];
    for (const auto& [chunk, moves] : movesOf) m.movedTwice += moves > 1;
    m.arrangements = solution.statesVisited;
    // Enough for a first move that leads in to show it on every shipped level; bounded so that
    // measuring a level costs no more than a few times solving it.
    const long long searchLimit = std::min<long long>(4 * solution.statesVisited + 1000, kFirstMoveSearchLimit);
    for (int chunk = 0; chunk < static_cast<int>(level.chunks.size()); ++chunk)
        for (int to : start.PlacementsOf(chunk)) {
            ++m.firstMoves;
            m.waysIn += LeadsIn(level, bound, start, chunk, to, m.fewestMoves - 1, searchLimit);
        }
    const double narrowing = m.waysIn > 0 ? std::log2(static_cast<double>(m.firstMoves) / m.waysIn) : 0.;
    m.difficulty = m.fewestMoves + m.detours + 0.5 * narrowing;
    return m;
}

}  // namespace puzzle
