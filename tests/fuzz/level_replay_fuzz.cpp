// Parse, solve, replay: every answer the solver gives for a level it accepts is a series of
// legal moves after which the game's path search finds a walk from the start to the bear.
#include <cstddef>
#include <cstdint>
#include <string>

#include "level_invariants.h"
#include "puzzle/level_board_state.h"
#include "puzzle/level_file_parser.h"
#include "puzzle/level_solver.h"
#include "puzzle/path_search.h"

namespace {

// Keeps one input to a few milliseconds: the solver's own limit ends the rest as "gave up".
constexpr long long kStateLimit = 20'000;
// Separate from the solver's limit: a search that ran out of this budget before finding the walk
// would be reported as a finding.
constexpr int kBranchBudget = 20'000;

// Checks the ends first, then each cell together with its link from the cell before. The empty
// test must lead, since front() and back() need an element.
void CheckWalk(const puzzle::LevelData& level, const PathSearchGraph& graph, const std::vector<int>& walk) {
    fuzz::Expect(!walk.empty() && walk.front() == level.startIndex && walk.back() == level.destinationIndex,
                 "the walk runs from the start to the destination");
    for (std::size_t i = 0; i < walk.size(); ++i) {
        // Contains goes first so that the open flags are read only for a cell of the graph.
        fuzz::Expect(graph.Contains(walk[i]) && graph.open[walk[i]], "the walk keeps to open water");
        if (i == 0) continue;
        bool linked = false;
        for (int side = 0; side < kSocketSideCount; ++side)
            linked = linked || graph.Link(walk[i - 1], static_cast<SocketSide>(side)) == walk[i];
        fuzz::Expect(linked, "the walk steps between neighbours");
    }
}

}  // namespace

// Follows one input through parser, solver and path search, using the result of each stage to
// check the next. Refused text and levels without an answer end the run early and are not
// findings.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using puzzle::LevelFileParser;
    if (size > puzzle::LevelFileParser::kMaxFileBytes) return 0;
    const puzzle::LevelParseResult parsed =
        puzzle::LevelFileParser::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.level");
    if (!parsed.ok()) return 0;
    const puzzle::LevelData& level = *parsed.level;
    fuzz::CheckLevelInvariants(level);

    const puzzle::LevelSolution solution = puzzle::LevelSolver(level, kStateLimit).Solve();
    puzzle::LevelBoardState board(level);
    // Compared before any move is played, while the board still shows the level as it was loaded.
    fuzz::Expect(solution.startsLinked == board.Linked(), "starts linked exactly when open water links them");
    // This also covers a solver that reached its state limit, so a missing answer alone proves
    // nothing about the level.
    if (!solution.solved) {
        fuzz::Expect(solution.moves.empty(), "no moves without an answer");
        return 0;
    }
    fuzz::Expect(!solution.gaveUp, "an answer is not a surrender");
    fuzz::Expect(solution.startsLinked == solution.moves.empty(), "moves exactly when the level starts unlinked");
    for (const puzzle::ChunkMove& move : solution.moves) {
        // The index is checked first because the next line uses it to look up the chunk.
        fuzz::Expect(move.chunk >= 0 && move.chunk < static_cast<int>(level.chunks.size()), "a move names a chunk");
        fuzz::Expect(level.chunks[move.chunk].letter == move.letter, "a move's letter is its chunk's");
        // The board already holds the earlier moves: if a chunk went from 3 to 5, its next move
        // must start at 5.
        fuzz::Expect(board.AnchorOf(move.chunk) == move.from, "a move starts where its chunk lies");
        fuzz::Expect(board.CanPlace(move.chunk, move.to) && move.to != move.from, "a move lands on free water");
        // Played only after the checks, so that the next move is judged against the new layout.
        board.MoveChunk(move.chunk, move.to);
    }
    fuzz::Expect(board.Linked(), "the replayed moves link the start to the destination");

    PathSearchRequest request;
    request.start = level.startIndex;
    request.destination = level.destinationIndex;
    request.branchBudget = kBranchBudget;
    // Taken after the last move, since the walk may exist only in the final layout.
    const PathSearchGraph graph = board.Graph();
    const PathSearchResult found = PathSearch::Run(graph, request);
    fuzz::Expect(found.solved, "the game's path search finds the walk the solver promised");
    CheckWalk(level, graph, found.walk);
    return 0;
}
