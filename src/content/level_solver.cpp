/*
 * Searches chunk arrangements breadth first. The list of reached arrangements doubles as the
 * queue, a map of state keys drops repeats, and each entry keeps its parent and move, from which
 * MovesTo rebuilds the answer.
 */
#include "content/level_solver.h"

#include <string>
#include <unordered_map>

namespace content {
namespace {
struct Reached {
    std::vector<int> anchors;
    int parent = -1;
    ChunkMove move;
};

std::vector<ChunkMove> MovesTo(const std::vector<Reached>& reached, int at) {
    std::vector<ChunkMove> moves;
    // Walks back to the root, whose parent is -1. Inserting at the front restores play order.
    for (; reached[at].parent >= 0; at = reached[at].parent) moves.insert(moves.begin(), reached[at].move);
    return moves;
}
}  // namespace

LevelSolution LevelSolver::Solve(const StateVisitor& visit) const {
    LevelSolution solution;
    LevelBoardState state(level_);
    solution.statesVisited = 1;
    if (visit) visit(state);
    if (state.Linked()) {
        solution.startsLinked = solution.solved = true;
        return solution;
    }
    // If the two ends do not join even with the chunks ignored, no move can help; solved and
    // gaveUp both stay false.
    if (!state.LinkedWithoutChunks()) return solution;
    std::vector<Reached> reached{{state.anchors(), -1, {}}};
    std::unordered_map<std::string, int> seen{{state.Key(), 0}};
    for (std::size_t next = 0; next < reached.size(); ++next) {
        // Must be a copy: push_back below can reallocate the list and leave a reference dangling.
        const std::vector<int> anchors = reached[next].anchors;
        const LevelBoardState from(level_, anchors);
        for (int chunk = 0; chunk < static_cast<int>(anchors.size()); ++chunk) {
            for (int to : from.PlacementsOf(chunk)) {
                LevelBoardState child = from;
                child.MoveChunk(chunk, to);
                if (!seen.emplace(child.Key(), static_cast<int>(reached.size())).second) continue;
                const ChunkMove move{chunk, level_.chunks[chunk].letter, anchors[chunk], to};
                reached.push_back({child.anchors(), static_cast<int>(next), move});
                ++solution.statesVisited;
                if (visit) visit(child);
                // Tested before the state limit, so a link found on the last allowed state still
                // counts.
                if (child.Linked()) {
                    solution.solved = true;
                    solution.moves = MovesTo(reached, static_cast<int>(reached.size()) - 1);
                    return solution;
                }
                if (solution.statesVisited >= stateLimit_) {
                    solution.gaveUp = true;
                    return solution;
                }
            }
        }
    }
    return solution;
}

}  // namespace content
