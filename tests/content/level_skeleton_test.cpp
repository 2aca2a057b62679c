/*
 * Checks the two ways a level becomes text: a skeleton read back from a built grid of sockets, and
 * a parsed level written out again. The grid tests build a real grid in a test scene and compare
 * indices, neighbours and corners with the level made from it. The writer tests need no engine:
 * they parse, write and parse again, then compare the two results, so a failure may lie in the
 * parser as well as in the writer.
 */
#include <gtest/gtest.h>

#include "board/grids_of_tile_maker.h"
#include "board/ice_tile_socket.h"
#include "content/level_grid_factory.h"
#include "content/level_skeleton_builder.h"
#include "puzzle/level_file_parser.h"
#include "puzzle/level_file_writer.h"
#include "support/engine_fixture.h"

namespace content {
namespace {

class LevelSkeletonTest : public testing_support::EngineTest {
protected:
    // The callback fills grid while LoadTestScene runs, since the pointer is returned straight
    // afterwards.
    GridsOfTileMaker* BuildGrid(int size) {
        GridsOfTileMaker* grid = nullptr;
        LoadTestScene([&] { grid = LevelGridFactory::Build(*engine::SceneObject::Create("Level"), size); });
        return grid;
    }
};

TEST_F(LevelSkeletonTest, ReadsTheBuiltGridBackAsAnAllWaterLevel) {
    GridsOfTileMaker* grid = BuildGrid(3);
    ASSERT_EQ(grid->iceTileSockets.size(), 9u);
    // The grid maker's own links: socket 4 has all four neighbours.
    const IceTileSocket* centre = grid->iceTileSockets[4].get();
    // Indices run along a line and then on to the next one, so on a board 3 wide the side
    // neighbours of 4 are 4 - 1 and 4 + 1, and those in front and behind are 4 + 3 and 4 - 3.
    EXPECT_EQ(centre->socketLeft->gridIndex, 3);
    EXPECT_EQ(centre->socketRight->gridIndex, 5);
    EXPECT_EQ(centre->socketFront->gridIndex, 7);
    EXPECT_EQ(centre->socketBack->gridIndex, 1);
    std::string error;
    const auto level = LevelSkeletonBuilder::FromGrid(*grid, error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->size, 3);
    // A grid says nothing about start or destination, so the skeleton places them in opposite
    // corners: the first index and the last, 3 * 3 - 1 = 8.
    EXPECT_EQ(level->startIndex, 0);
    EXPECT_EQ(level->destinationIndex, 8);
    EXPECT_EQ(level->blocked, std::vector<bool>(9, false));
    EXPECT_TRUE(level->chunks.empty());
    EXPECT_EQ(LevelSkeletonBuilder::IndexComment(*level),
              "# Grid index of each cell (the first row is the far line):\n# 6 7 8\n# 3 4 5\n# 0 1 2\n");
}

TEST_F(LevelSkeletonTest, RefusesSocketsThatDoNotLieInIndexOrder) {
    GridsOfTileMaker* grid = BuildGrid(2);
    // Spoils one index after the build. In a 2 x 2 grid the socket at list position 1 sits at cell
    // (1, 0) and should have index 1, so the refusal names the position, the wrong index and the
    // cell.
    grid->iceTileSockets[1]->gridIndex = 3;
    std::string error;
    EXPECT_FALSE(LevelSkeletonBuilder::FromGrid(*grid, error));
    EXPECT_EQ(error, "socket 1 has index 3 and sits at cell (1, 0)");
}

// Values a writer that rounds, or a reader that drops line-end bytes, would lose.
TEST(LevelFileWriterTest, WrittenLevelsParseBackExactly) {
    // At the default six significant digits a stream would print 0.1000001 as 0.1 and 10.000001 as
    // 10, and with six fixed decimals 1e-7 would become zero. The names test stray carriage
    // returns, an empty-looking value and bytes outside plain ASCII.
    const char* const cases[] = {
        "fieldOfView = 60.1234567\nrunSpeedMultiplier = 0.1000001\n",
        "fieldOfView = 10.000001\nplayerInitialPos = 0.33333334 -99.99999 1e-7\n",
        "name = Ends in a return\r\r\n",
        "name = \r\r\n",
        "name = Carriage\rReturn\n",
        "name = Fj\xc3\xb6rd \x1b[2J\n",
    };
    for (const char* header : cases) {
        SCOPED_TRACE(header);
        const puzzle::LevelParseResult original =
            puzzle::LevelFileParser::Parse(std::string(header) + "water:\nS . .\n. X .\n. . D\nice:\n. a a\n. . .\n. . .\n", "x.level");
        ASSERT_TRUE(original.ok()) << original.error.Describe();
        const std::string text = puzzle::LevelFileWriter::Write(*original.level);
        const puzzle::LevelParseResult again = puzzle::LevelFileParser::Parse(text, "x.level");
        ASSERT_TRUE(again.ok()) << again.error.Describe() << "\n" << text;
        EXPECT_EQ(*again.level, *original.level) << text;
    }
}

// Compares field by field, so a failure names the field that was lost. The chunks are compared by
// position, which means the writer must also keep their order.
TEST(LevelFileWriterTest, WrittenLevelsParseBackToTheSameData) {
    const puzzle::LevelParseResult original = puzzle::LevelFileParser::Parse(
        "name = Round Trip\nfieldOfView = 48\nrunSpeedMultiplier = 1.25\nbearDancingPos = 1 0 -3.5\n"
        "water:\nX . . D\n. . X .\n. . . .\nS . . .\n"
        "ice:\n. a a .\n. b . c\n. b . c\n. d d d\n",
        "trip.level");
    ASSERT_TRUE(original.ok()) << original.error.Describe();
    const std::string text = puzzle::LevelFileWriter::Write(*original.level);
    const puzzle::LevelParseResult again = puzzle::LevelFileParser::Parse(text, "trip.level");
    ASSERT_TRUE(again.ok()) << again.error.Describe() << "\n" << text;
    const puzzle::LevelData &a = *original.level, &b = *again.level;
    EXPECT_EQ(b.name, a.name);
    EXPECT_EQ(b.size, a.size);
    EXPECT_EQ(b.blocked, a.blocked);
    EXPECT_EQ(b.startIndex, a.startIndex);
    EXPECT_EQ(b.destinationIndex, a.destinationIndex);
    ASSERT_EQ(b.chunks.size(), a.chunks.size());
    for (std::size_t i = 0; i < a.chunks.size(); ++i) {
        EXPECT_EQ(b.chunks[i].letter, a.chunks[i].letter);
        EXPECT_EQ(b.chunks[i].chunkType, a.chunks[i].chunkType);
        EXPECT_EQ(b.chunks[i].row, a.chunks[i].row);
        EXPECT_EQ(b.chunks[i].collumn, a.chunks[i].collumn);
    }
    EXPECT_EQ(b.fieldOfView, a.fieldOfView);
    EXPECT_EQ(b.runSpeedMultiplier, a.runSpeedMultiplier);
    EXPECT_EQ(b.bearDancingPos, a.bearDancingPos);
    EXPECT_EQ(b.playerInitialPos, a.playerInitialPos);
    // The header above sets bearDancingPos but not playerInitialPos, so the equal values come from
    // the parser working it out twice. A position given in the file is another matter: the second
    // case of the test above must survive the trip.
    EXPECT_EQ(text.find("playerInitialPos"), std::string::npos) << "derived positions are left out";
}

}  // namespace
}  // namespace content
