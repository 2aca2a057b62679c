/*
 * Checks the board model first and the solver on top of it. LevelBoardState tells where a chunk
 * may go and whether start and destination are linked; LevelSolver looks for the fewest chunk
 * moves that link them. Where moves are expected, PlaysToALink replays them on a fresh board and
 * reports the link at the end. Further tests cover a level that starts linked, water that cannot
 * link, the state limit and the visitor called for arrangements.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "puzzle/level_board_state.h"
#include "puzzle/level_file_parser.h"
#include "puzzle/level_solver.h"

namespace puzzle {
namespace {

LevelData Level(const std::string& text) {
    LevelParseResult r = LevelFileParser::Parse(text, "solver.level");
    EXPECT_TRUE(r.ok()) << r.error.Describe();
    return r.ok() ? *r.level : LevelData{};
}

// Plays the moves on a board, checking each is a legal placement, and reports the link.
bool PlaysToALink(const LevelData& level, const std::vector<ChunkMove>& moves) {
    LevelBoardState board(level);
    for (const ChunkMove& m : moves) {
        // A move's from must be where the moves before it left the chunk, so a wrong order shows
        // up here.
        EXPECT_EQ(board.AnchorOf(m.chunk), m.from);
        EXPECT_TRUE(board.CanPlace(m.chunk, m.to)) << m.letter << " to " << m.to;
        board.MoveChunk(m.chunk, m.to);
    }
    return board.Linked();
}

TEST(LevelBoardStateTest, SocketStatesAndPlacementsFollowChunksAndBlockedCells) {
    const LevelData level = Level("water:\nS . .\n. X .\n. . D\nice:\n. a a\n. . .\nb . .\n");
    LevelBoardState board(level);
    // By cell index from the near left corner: 0 open, 1 under a chunk, 2 blocked. S at 6 and D at
    // 2 count as open.
    const std::vector<int> expected{1, 0, 0, 0, 2, 0, 0, 1, 1};
    EXPECT_EQ(board.SocketStates(), expected);
    // The wide chunk fits only where both its cells are free and on one line.
    EXPECT_EQ(board.PlacementsOf(0), (std::vector<int>{1, 6}));
    EXPECT_TRUE(board.CanPlace(0, 7));   // its own place
    EXPECT_FALSE(board.CanPlace(0, 8));  // would hang over the border
    EXPECT_FALSE(board.CanPlace(0, 3));  // would lie on the blocked cell
    EXPECT_FALSE(board.CanPlace(1, 7));  // the other chunk is there
    EXPECT_FALSE(board.CanPlace(1, -1));
    EXPECT_FALSE(board.CanPlace(1, 9));
    EXPECT_FALSE(board.Linked());
}

TEST(LevelBoardStateTest, LinkNeedsOpenStartAndDestination) {
    const LevelData level = Level("water:\nS .\n. D\nice:\n. .\na .\n");
    LevelBoardState board(level);
    // The way runs 2, 3, 1, clear of a on 0. A chunk may be put on either end, but that breaks the
    // link.
    EXPECT_TRUE(board.Linked());
    board.MoveChunk(0, level.destinationIndex);
    EXPECT_FALSE(board.Linked());
    board.MoveChunk(0, level.startIndex);
    EXPECT_FALSE(board.Linked());
}

struct SolverCase {
    const char* what;
    const char* text;
    bool solvable;
    // Read only when solvable is true.
    int moves;
};

class LevelSolverCaseTest : public ::testing::TestWithParam<SolverCase> {};

TEST_P(LevelSolverCaseTest, FindsTheFewestMovesOrNone) {
    const SolverCase& c = GetParam();
    const LevelData level = Level(c.text);
    const LevelSolution s = LevelSolver(level).Solve();
    EXPECT_FALSE(s.startsLinked);
    EXPECT_FALSE(s.gaveUp);
    ASSERT_EQ(s.solved, c.solvable);
    if (!c.solvable) return;
    EXPECT_EQ(static_cast<int>(s.moves.size()), c.moves);
    EXPECT_TRUE(PlaysToALink(level, s.moves));
}

// In one_move b leaves cell 0 for 5 and opens the way 6, 3, 0, 1, 2. In no_room the five open
// cells form the way itself, so wherever a lies it blocks.
const SolverCase kSolverCases[] = {
    {"one_move", "water:\nS . .\n. X .\n. . D\nice:\n. a a\n. . .\nb . .\n", true, 1},
    // Two single chunks stand in the only lane, with room below it for both.
    {"two_moves", "water:\nS . . D\nX . . X\nX X X X\nX X X X\nice:\n. a b .\n. . . .\n. . . .\n. . . .\n", true, 2},
    // Three chunks in the lane and exactly three free cells beside it.
    {"three_moves",
     "water:\nS . . . D\nX . . . X\nX X X X X\nX X X X X\nX X X X X\n"
     "ice:\n. a b c .\n. . . . .\n. . . . .\n. . . . .\n. . . . .\n",
     true, 3},
    {"walled_off", "water:\nS X .\nX . .\n. . D\nice:\n. . .\n. a .\n. . .\n", false, 0},
    {"no_room", "water:\nS . X\nX . X\nX . D\nice:\n. a .\n. . .\n. . .\n", false, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, LevelSolverCaseTest, ::testing::ValuesIn(kSolverCases),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(LevelSolverTest, ALevelThatStartsLinkedNeedsNoMove) {
    const LevelData open = Level("water:\nS . .\n. . .\n. . D\nice:\n. . .\n. . .\na . .\n");
    const LevelSolution s = LevelSolver(open).Solve();
    EXPECT_TRUE(s.startsLinked);
    // solved is true with an empty move list here, so solved alone does not promise a next move.
    EXPECT_TRUE(s.solved);
    EXPECT_TRUE(s.moves.empty());
}

TEST(LevelSolverTest, VisitsEveryReachedArrangementOnceStartingWithTheFirst) {
    const LevelData level = Level("water:\nS . . D\nX . . X\nX X X X\nX X X X\nice:\n. a b .\n. . . .\n. . . .\n. . . .\n");
    std::set<std::string> seen;
    std::vector<int> first;
    const LevelSolution s = LevelSolver(level).Solve([&](const LevelBoardState& b) {
        // Must come before the insert below, while seen is still empty.
        if (seen.empty()) first = b.anchors();
        EXPECT_TRUE(seen.insert(b.Key()).second) << "visited twice";
    });
    EXPECT_EQ(first, LevelBoardState(level).anchors());
    EXPECT_EQ(static_cast<long long>(seen.size()), s.statesVisited);
}

TEST(LevelSolverTest, GivesUpAtTheStateLimit) {
    const LevelData level = Level("water:\nS . X\nX . X\nX . D\nice:\n. a .\n. . .\n. . .\n");
    // One chunk on five open cells has five arrangements, so a limit of 3 is hit before the search
    // can prove there is no way.
    const LevelSolution s = LevelSolver(level, 3).Solve();
    EXPECT_TRUE(s.gaveUp);
    EXPECT_FALSE(s.solved);
    EXPECT_EQ(s.statesVisited, 3);
}

TEST(LevelSolverTest, WaterThatCannotLinkEvenWithoutIceNeedsNoSearch) {
    const LevelData level = Level("water:\nS X .\nX . .\n. . D\nice:\n. . .\n. a .\n. . .\n");
    const LevelSolution s = LevelSolver(level).Solve();
    EXPECT_FALSE(s.solved);
    EXPECT_FALSE(s.gaveUp);
    // The X cells beside S stay whatever the chunks do, so the search ends with the first
    // arrangement and reports a proven no, not a give-up.
    EXPECT_EQ(s.statesVisited, 1);
}

}  // namespace
}  // namespace puzzle
