// The solver against boards that defeat a plain breadth-first search, and against that search
// itself, written here over the board state, on small random levels where it finishes.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <random>
#include <string>

#include "puzzle/level_board_state.h"
#include "puzzle/level_file_parser.h"
#include "puzzle/level_solver.h"
#include "support/crowded_sea_level.h"

namespace puzzle {
namespace {

LevelData Level(const std::string& text) {
    LevelParseResult r = LevelFileParser::Parse(text, "search.level");
    EXPECT_TRUE(r.ok()) << r.error.Describe() << "\n" << text;
    return r.ok() ? *r.level : LevelData{};
}

bool PlaysToALink(const LevelData& level, const std::vector<ChunkMove>& moves) {
    LevelBoardState board(level);
    for (const ChunkMove& m : moves) {
        if (board.AnchorOf(m.chunk) != m.from || !board.CanPlace(m.chunk, m.to)) return false;
        board.MoveChunk(m.chunk, m.to);
    }
    return board.Linked();
}

// The fewest moves by breadth first over every arrangement; -1 when none links.
int FewestMovesByBreadthFirst(const LevelData& level) {
    LevelBoardState first(level);
    if (first.Linked()) return 0;
    if (!first.LinkedWithoutChunks()) return -1;
    std::map<std::string, int> depth{{first.Key(), 0}};
    std::vector<std::vector<int>> queue{first.anchors()};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const LevelBoardState from(level, queue[i]);
        const int d = depth[from.Key()];
        for (int chunk = 0; chunk < static_cast<int>(queue[i].size()); ++chunk)
            for (int to : from.PlacementsOf(chunk)) {
                LevelBoardState child = from;
                child.MoveChunk(chunk, to);
                if (!depth.emplace(child.Key(), d + 1).second) continue;
                if (child.Linked()) return d + 1;
                queue.push_back(child.anchors());
            }
    }
    return -1;
}

TEST(LevelSolverSearch, ABigBoardOfChunksElsewhereCostsLittle) {
    const LevelData level = Level(testing_support::CrowdedSeaLevel());
    ASSERT_EQ(level.chunks.size(), 26u);
    const LevelSolution s = LevelSolver(level).Solve();
    ASSERT_TRUE(s.solved);
    EXPECT_FALSE(s.gaveUp);
    ASSERT_EQ(s.moves.size(), 2u);
    EXPECT_EQ(s.moves[0].letter == 'y' ? s.moves[1].letter : s.moves[0].letter, 'z');
    EXPECT_TRUE(PlaysToALink(level, s.moves));
    // Breadth first needs millions of arrangements here; moves of the 24 chunks on the sea
    // lift nothing in the way, so they are never tried.
    EXPECT_LT(s.statesVisited, 2000);
}

TEST(LevelSolverSearch, FewestMovesAsBreadthFirstOnRandomSmallLevels) {
    std::mt19937 random(91);
    int solved = 0, compared = 0, multiMove = 0;
    for (int round = 0; round < 800; ++round) {
        const int size = 3 + round % 3;
        const int cells = size * size;
        std::uniform_int_distribution<int> cell(0, cells - 1);
        const int start = cell(random);
        int destination = cell(random);
        if (destination == start) destination = (start + 1) % cells;
        std::vector<char> water(cells, '.'), ice(cells, '.');
        water[start] = 'S';
        water[destination] = 'D';
        for (int i = 0; i < cells; ++i)
            if (water[i] == '.' && random() % 6 == 0) water[i] = 'X';
        // Single chunks and a few pairs along a line, on open water away from the ends.
        char letter = 'a';
        for (int i = 0; i < cells && letter < 'e'; ++i) {
            if (water[i] != '.' || ice[i] != '.' || random() % 3 != 0) continue;
            ice[i] = letter;
            if (i % size + 1 < size && water[i + 1] == '.' && ice[i + 1] == '.' && random() % 3 == 0) ice[i + 1] = letter;
            ++letter;
        }
        if (letter == 'a') continue;
        std::string text = "water:\n";
        for (int i = 0; i < cells; ++i) text += std::string(1, water[i]) + (i % size == size - 1 ? "\n" : " ");
        text += "ice:\n";
        for (int i = 0; i < cells; ++i) text += std::string(1, ice[i]) + (i % size == size - 1 ? "\n" : " ");
        const LevelParseResult parsed = LevelFileParser::Parse(text, "random.level");
        if (!parsed.ok()) continue;  // e.g. a pair the file cannot express
        SCOPED_TRACE(text);
        const LevelData& level = *parsed.level;
        const int fewest = FewestMovesByBreadthFirst(level);
        const LevelSolution s = LevelSolver(level).Solve();
        ASSERT_FALSE(s.gaveUp);
        ASSERT_EQ(s.solved, fewest >= 0);
        ++compared;
        if (fewest <= 0) continue;
        ++solved;
        multiMove += fewest > 1;
        ASSERT_EQ(static_cast<int>(s.moves.size()), fewest);
        ASSERT_TRUE(PlaysToALink(level, s.moves));
    }
    // Enough of each kind, or the comparison proves little.
    EXPECT_GT(compared, 200);
    EXPECT_GT(solved, 50);
    EXPECT_GT(multiMove, 10);
    EXPECT_GT(compared - solved, 20);
}

TEST(LevelSolverSearch, ASearchCalledOffEndsAsGivenUp) {
    const LevelData level = Level(testing_support::CrowdedSeaLevel());
    const std::atomic<bool> callOff{true};
    const LevelSolution s = LevelSolver(level).Solve({}, &callOff);
    EXPECT_TRUE(s.gaveUp);
    EXPECT_FALSE(s.solved);
    EXPECT_TRUE(s.moves.empty());
}

}  // namespace
}  // namespace puzzle
