/*
 * Holds the hints against the solver and against the board itself. Shipped levels are read from
 * the content folder, and from their start or from boards reached by random moves, the hinted move
 * is played on a copy and the next hint must need one move fewer. A walled level covers the answer
 * for a board that has no solution.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "puzzle/hint.h"
#include "puzzle/level_file_parser.h"

namespace puzzle {
namespace {

// Sorted by path, so the levels come in the same order on any machine. A file that doesn't parse
// fails the test but is left out, and the other levels are still checked.
std::vector<LevelData> ShippedLevels() {
    const char* source = std::getenv("BEAR_SOURCE_DIR");
    const std::filesystem::path folder = std::filesystem::path(source ? source : ".") / "content" / "levels";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".level") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<LevelData> levels;
    for (const auto& file : files) {
        LevelParseResult r = LevelFileParser::ParseFile(file.string());
        EXPECT_TRUE(r.ok()) << r.error.Describe();
        if (r.ok()) levels.push_back(*r.level);
    }
    return levels;
}

// The hint's move, played, leaves one move fewer to go; on a linked board there is none.
void ExpectTheHintShortensTheWay(const LevelBoardState& board) {
    const Hint hint = HintFrom(board);
    if (hint.answer == Hint::Answer::Linked) {
        EXPECT_TRUE(board.Linked());
        return;
    }
    ASSERT_EQ(hint.answer, Hint::Answer::Move) << board.level().fileName;
    // Played on a copy, so the caller's board stays as it was and the caller can play the same
    // move itself.
    LevelBoardState after = board;
    ASSERT_TRUE(after.Play(hint.move)) << MoveText(board.level(), hint.move);
    const Hint next = HintFrom(after);
    // With one move left, that move must link the board. With 5 left, the next hint must be a move
    // with 4 left.
    if (hint.movesLeft == 1) {
        EXPECT_EQ(next.answer, Hint::Answer::Linked);
        EXPECT_TRUE(after.Linked());
    } else {
        ASSERT_EQ(next.answer, Hint::Answer::Move);
        EXPECT_EQ(next.movesLeft, hint.movesLeft - 1) << board.level().fileName << " after "
                                                     << MoveText(board.level(), hint.move);
    }
}

TEST(HintTest, FromEveryShippedLevelsStartTheHintLowersTheMovesLeftByOne) {
    const std::vector<LevelData> levels = ShippedLevels();
    ASSERT_FALSE(levels.empty());
    for (const LevelData& level : levels) {
        SCOPED_TRACE(level.fileName);
        const LevelBoardState start(level);
        EXPECT_EQ(HintFrom(start).movesLeft, static_cast<int>(LevelSolver(level).Solve().moves.size()));
        // Following the hints all the way solves the level in the solver's fewest moves.
        LevelBoardState board = start;
        // The hint is worked out afresh after each move. The loop also ends on an unsolvable
        // board, so the check after it makes sure the end was a linked one.
        for (Hint hint = HintFrom(board); hint.answer == Hint::Answer::Move; hint = HintFrom(board)) {
            ExpectTheHintShortensTheWay(board);
            ASSERT_TRUE(board.Play(hint.move));
        }
        EXPECT_TRUE(board.Linked());
    }
}

TEST(HintTest, FromRandomArrangementsOfEveryShippedLevelTheHintLowersTheMovesLeftByOne) {
    // A fixed seed gives the same numbers on each run, so a failing board can be reached again.
    std::mt19937 random(24);
    for (const LevelData& level : ShippedLevels()) {
        SCOPED_TRACE(level.fileName);
        for (int trial = 0; trial < 4; ++trial) {
            LevelBoardState board(level);
            // A few random landings: the kind of board a player stuck halfway leaves.
            for (int step = 0; step < 6; ++step) {
                const int chunk = static_cast<int>(random() % level.chunks.size());
                const std::vector<int> places = board.PlacementsOf(chunk);
                // A chunk with nowhere to go uses up its step, so a trial may make fewer than six
                // moves.
                if (!places.empty()) board.MoveChunk(chunk, places[random() % places.size()]);
            }
            // Random moves can lead to a board without a solution; there is no move to check
            // there, so the trial is passed over.
            if (HintFrom(board).answer == Hint::Answer::Unsolvable) continue;
            ExpectTheHintShortensTheWay(board);
        }
    }
}

TEST(HintTest, ABoardThatCannotBeSolvedSaysSo) {
    // The rock wall leaves no way round however the chunk moves.
    LevelParseResult r = LevelFileParser::Parse("water:\nS X .\nX . .\n. . D\nice:\n. . .\n. . .\n. a .\n", "walled.level");
    // The level itself must parse: that it can't be solved is for the hint to say, not the parser.
    ASSERT_TRUE(r.ok()) << r.error.Describe();
    EXPECT_EQ(HintFrom(LevelBoardState(*r.level)).answer, Hint::Answer::Unsolvable);
}

}  // namespace
}  // namespace puzzle
