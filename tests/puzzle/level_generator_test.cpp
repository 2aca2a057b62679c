/*
 * Checks that a recipe is turned into a level with the wished fewest moves. Levels made for one to
 * four moves are written as text, parsed again and solved, so generator, writer, parser and solver
 * have to agree. The other tests cover repeatability by seed, recipes refused with a reason, and
 * the limits that end a search without a result.
 */
#include <gtest/gtest.h>

#include <string>

#include "puzzle/level_file_parser.h"
#include "puzzle/level_file_writer.h"
#include "puzzle/level_generator.h"
#include "puzzle/level_solver.h"

namespace puzzle {
namespace {

// Six chunks cover 4 * 1 + 2 + 3 = 9 cells. On a size 5 grid, with 2 rocks, start and destination,
// 12 of 25 cells stay free to move in; on size 4 only 3 do.
LevelRecipe Recipe(int size, int moves, std::uint64_t seed) {
    LevelRecipe r;
    r.size = size;
    r.fewestMoves = moves;
    r.seed = seed;
    r.rocks = 2;
    r.chunks[static_cast<int>(ChunkTYpe::square)] = 4;
    r.chunks[static_cast<int>(ChunkTYpe::wide2)] = 1;
    r.chunks[static_cast<int>(ChunkTYpe::long3)] = 1;
    r.name = "Made";
    r.chapter = "Tests";
    return r;
}

// What the solver proves of the file as the game reads it.
LevelSolution SolvedFromText(const std::string& text) {
    const LevelParseResult parsed = LevelFileParser::Parse(text, "made.level");
    EXPECT_TRUE(parsed.ok()) << parsed.error.Describe() << "\n" << text;
    return parsed.ok() ? LevelSolver(*parsed.level).Solve() : LevelSolution{};
}

TEST(LevelGeneratorTest, MakesLevelsTheSolverProvesAtTheWishedCount) {
    for (int moves : {1, 2, 3, 4}) {
        SCOPED_TRACE("moves " + std::to_string(moves));
        const auto made = LevelGenerator(Recipe(5, moves, 40 + moves)).Generate();
        ASSERT_TRUE(made.has_value());
        const std::string text = LevelFileWriter::Write(made->level);
        const LevelSolution solved = SolvedFromText(text);
        EXPECT_TRUE(solved.solved);
        EXPECT_FALSE(solved.startsLinked);
        EXPECT_EQ(static_cast<int>(solved.moves.size()), moves) << text;
        EXPECT_EQ(made->level.chunks.size(), 6u);
        EXPECT_EQ(made->level.chapter, "Tests");
        int rocks = 0;
        for (bool b : made->level.blocked) rocks += b;
        EXPECT_EQ(rocks, 2);
    }
}

TEST(LevelGeneratorTest, TheSameSeedGivesTheSameLevelAndAnotherSeedAnother) {
    const auto a = LevelGenerator(Recipe(6, 3, 7)).Generate();
    const auto b = LevelGenerator(Recipe(6, 3, 7)).Generate();
    const auto c = LevelGenerator(Recipe(6, 3, 8)).Generate();
    ASSERT_TRUE(a && b && c);
    // The recipes for a and c differ in the seed alone, and a and b come from separate generators,
    // so nothing carried over can make them equal.
    EXPECT_EQ(LevelFileWriter::Write(a->level), LevelFileWriter::Write(b->level));
    EXPECT_NE(LevelFileWriter::Write(a->level), LevelFileWriter::Write(c->level));
}

TEST(LevelGeneratorTest, ARecipeThatCannotWorkIsRefusedWithItsReason) {
    struct Case {
        const char* what;
        void (*change)(LevelRecipe&);
        const char* reason;
    };
    // With 20 rocks 5 cells are left, 3 without start and destination, too few for the 9 chunk
    // cells. 27 chunks of one type already run past the 26 letters a to z.
    const Case cases[] = {
        {"too small", [](LevelRecipe& r) { r.size = 1; }, "2 to 16"},
        {"no chunks", [](LevelRecipe& r) { r.chunks = {}; }, "at least one chunk"},
        {"no moves", [](LevelRecipe& r) { r.fewestMoves = 0; }, "at least one move"},
        {"no water left", [](LevelRecipe& r) { r.rocks = 20; }, "no open water"},
        {"letters run out", [](LevelRecipe& r) { r.size = 10; r.chunks[0] = 27; }, "26 chunks"},
        {"negative rocks", [](LevelRecipe& r) { r.rocks = -1; }, "negative"},
    };
    for (const Case& c : cases) {
        LevelRecipe r = Recipe(5, 2, 1);
        c.change(r);
        const LevelGenerator generator(r);
        EXPECT_NE(generator.Problem().find(c.reason), std::string::npos) << c.what << ": " << generator.Problem();
        // Generate must refuse by itself too, for callers that do not ask Problem first.
        EXPECT_FALSE(generator.Generate().has_value()) << c.what;
    }
}

// A wish no board of the recipe can meet ends after the tries, empty-handed.
TEST(LevelGeneratorTest, GivesUpWithinItsTriesOnAnImpossibleWish) {
    LevelRecipe r = Recipe(4, 12, 3);
    // Few tries and steps keep the hopeless search short.
    r.tries = 3;
    r.climbSteps = 10;
    EXPECT_FALSE(LevelGenerator(r).Generate().has_value());
}

}  // namespace
}  // namespace puzzle
