/*
 * Checks moves from text to board to score: a move is written and read against a level, a board
 * accepts or refuses it, and the count of moves made gives the stars. The text tests and the first
 * board test share one small 3 x 3 level, while the undo test plays the solver's own answer on a
 * larger one. A move carries both its cells, which is why it can be turned round and played back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/level_board_state.h"
#include "puzzle/level_file_parser.h"
#include "puzzle/level_solver.h"
#include "puzzle/move.h"
#include "puzzle/star_rating.h"
#include "support/crowded_sea_level.h"

namespace puzzle {
namespace {

// Rows run left to right, collumns from the bottom line up: the wide chunk a lies at 1,2.
const char* const kLevel = "water:\nS . .\n. X .\n. . D\nice:\n. a a\n. . .\nb . .\n";

// A text that does not parse fails the test here but still returns an empty level, so the caller
// never reads through a missing one.
LevelData Level(const std::string& text) {
    LevelParseResult r = LevelFileParser::Parse(text, "moves.level");
    EXPECT_TRUE(r.ok()) << r.error.Describe();
    return r.ok() ? *r.level : LevelData{};
}

TEST(MoveTextTest, ReadsBackWhatItWrites) {
    const LevelData level = Level(kLevel);
    const Move move{0, 'a', level.IndexOf(1, 2), level.IndexOf(0, 1)};
    EXPECT_EQ(MoveText(level, move), "a 1,2>0,1");
    // Reading checks the letter and the two cells, not whether the chunk fits: at 0,1 the two-cell
    // a would also cover the blocked 1,1, and the text still reads.
    const MoveRead read = ReadMove(level, "a 1,2>0,1");
    ASSERT_TRUE(read.move) << read.error;
    EXPECT_EQ(*read.move, move);
    EXPECT_EQ(read.move->Reversed(), (Move{0, 'a', move.to, move.from}));
}

TEST(MoveTextTest, RefusesTextThatNamesNoMoveOfTheLevel) {
    const LevelData level = Level(kLevel);
    const struct {
        const char* text;
        const char* why;
    } table[] = {
        {"", "a move reads"},
        {"a1,2>0,1", "a move reads"},
        {"q 1,2>0,1", "no chunk of the level has that letter"},
        {"a 3,2>0,1", "the first cell"},
        {"a 1,2 0,1", "the first cell"},
        {"a -1,2>0,1", "the first cell"},
        {"a 1,2>0,3", "the second cell"},
        {"a 1,2>0,1 ", "the second cell"},
        {"a 1,2>0,", "the second cell"},
        {"\x1b 1,2>0,1", "no chunk"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.text);
        const MoveRead read = ReadMove(level, row.text);
        EXPECT_FALSE(read.move);
        EXPECT_NE(read.error.find(row.why), std::string::npos) << read.error;
        EXPECT_EQ(read.error.find('\x1b'), std::string::npos) << "the text is shown escaped";
    }
}

TEST(MovePlayTest, ABoardPlaysOnlyMovesFromWhereTheChunkLiesToWhereItFits) {
    const LevelData level = Level(kLevel);
    LevelBoardState board(level);
    const int a = level.IndexOf(1, 2), b = level.IndexOf(0, 0);
    EXPECT_FALSE(board.Play({0, 'a', b, level.IndexOf(0, 1)})) << "a does not lie there";
    EXPECT_FALSE(board.Play({0, 'a', a, a})) << "a landing on its own cells changes nothing";
    EXPECT_FALSE(board.Play({0, 'a', a, level.IndexOf(1, 1)})) << "the blocked cell";
    EXPECT_FALSE(board.Play({0, 'a', a, level.IndexOf(0, 0)})) << "b is there";
    EXPECT_FALSE(board.Play({7, 'z', a, b})) << "no such chunk";
    // Refused moves must leave no trace, so the anchors are compared with those of a board just
    // made from the level.
    EXPECT_EQ(board.anchors(), LevelBoardState(level).anchors());
    EXPECT_TRUE(board.Play({1, 'b', b, level.IndexOf(0, 1)}));
    EXPECT_EQ(board.AnchorOf(1), level.IndexOf(0, 1));
}

// Taking back every move of a solution, last first, gives the level's start; playing them again
// gives the solved board.
TEST(MovePlayTest, UndoThenRedoOfALevelsMovesGivesTheSameBoards) {
    const LevelData level = Level(testing_support::CrowdedSeaLevel());
    const LevelSolution solution = LevelSolver(level).Solve();
    ASSERT_TRUE(solution.solved);
    // With a single move the order of taking back would not matter; two or more make the reverse
    // loop below mean something.
    ASSERT_GE(solution.moves.size(), 2u);
    LevelBoardState board(level);
    const std::string start = board.Key();
    for (const Move& m : solution.moves) ASSERT_TRUE(board.Play(m)) << MoveText(level, m);
    const std::string solved = board.Key();
    EXPECT_TRUE(board.Linked());
    for (auto m = solution.moves.rbegin(); m != solution.moves.rend(); ++m) ASSERT_TRUE(board.Play(m->Reversed()));
    EXPECT_EQ(board.Key(), start);
    for (const Move& m : solution.moves) ASSERT_TRUE(board.Play(m));
    EXPECT_EQ(board.Key(), solved);
}

TEST(StarRatingTest, ThreeAtTheFewestTwoWithinTwoMoreElseOne) {
    // With a fewest of 2, three and four moves give two stars and five give one. Beating the
    // fewest still gives three, and a fewest of 0 follows the same rule: 3 is past 0 + 2, so one
    // star.
    const struct {
        int made, fewest, stars;
    } table[] = {{2, 2, 3}, {1, 2, 3}, {3, 2, 2}, {4, 2, 2}, {5, 2, 1}, {40, 2, 1}, {0, 0, 3}, {3, 0, 1}};
    for (const auto& row : table)
        EXPECT_EQ(StarsFor(row.made, row.fewest), row.stars) << row.made << " moves, fewest " << row.fewest;
}

}  // namespace
}  // namespace puzzle
