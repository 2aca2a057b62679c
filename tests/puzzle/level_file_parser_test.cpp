/*
 * Checks that level text turns into a LevelData or is refused with a place and a reason. Good
 * texts are followed through to grid indices, chunk shapes and stage values, including the
 * defaults used when a key is absent. Broken texts sit in one table, and a single parameterised
 * test compares line, column and part of the message for its rows. The level may be read only when
 * ok() is true, so the tests assert that first. The last tests cover unreadable paths and the
 * wording of an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "puzzle/chunk_shape_table.h"
#include "puzzle/level_file_parser.h"

namespace puzzle {
namespace {

const char* const kGoodLevel =
    "# a small level\n"
    "name = Three By Three\n"
    "fieldOfView = 55\n"
    "runSpeedMultiplier = 1.5\n"
    "\n"
    "water:\n"
    "S . .\n"
    ". X .\n"
    ". . D\n"
    "\n"
    "ice:\n"
    ". a a\n"
    ". . .\n"
    "b . .\n";

TEST(LevelFileParserTest, GoodFileGivesGridIndicesChunksAndValues) {
    const LevelParseResult r = LevelFileParser::Parse(kGoodLevel, "small.level");
    ASSERT_TRUE(r.ok()) << r.error.Describe();
    const LevelData& l = *r.level;
    EXPECT_EQ(l.name, "Three By Three");
    EXPECT_EQ(l.size, 3);
    // The first written row is the far line: index = collumn * size + row.
    EXPECT_EQ(l.startIndex, 6);
    // D stands third in the last written row, the near line: 0 * 3 + 2 = 2.
    EXPECT_EQ(l.destinationIndex, 2);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(l.blocked[i], i == 4) << "cell " << i;
    ASSERT_EQ(l.chunks.size(), 2u);
    EXPECT_EQ(l.chunks[0].letter, 'a');
    EXPECT_EQ(l.chunks[0].chunkType, ChunkTYpe::wide2);
    // A chunk is anchored at its lowest index: a covers 7 and 8 of the top row and reports 7.
    EXPECT_EQ(l.IndexOf(l.chunks[0].row, l.chunks[0].collumn), 7);
    EXPECT_EQ(l.chunks[1].letter, 'b');
    EXPECT_EQ(l.chunks[1].chunkType, ChunkTYpe::square);
    EXPECT_EQ(l.IndexOf(l.chunks[1].row, l.chunks[1].collumn), 0);
    EXPECT_FLOAT_EQ(l.fieldOfView, 55.f);
    EXPECT_FLOAT_EQ(l.runSpeedMultiplier, 1.5f);
}

TEST(LevelFileParserTest, EveryShapeOfTheTableIsRecognised) {
    const LevelParseResult r = LevelFileParser::Parse(
        "water:\nS . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . D\n"
        "ice:\n. a b b .\n. . . . c\nd d d . c\ne . . . .\ne . . . .\n"
        "",
        "shapes.level");
    ASSERT_TRUE(r.ok()) << r.error.Describe();
    ASSERT_EQ(r.level->chunks.size(), 5u);
    // In letter order a to e, which is also the order the letters first appear in the ice rows;
    // the test relies on the parser returning them so.
    const ChunkTYpe expected[] = {ChunkTYpe::square, ChunkTYpe::wide2, ChunkTYpe::longh2, ChunkTYpe::wide3,
                                  ChunkTYpe::longh2};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r.level->chunks[i].chunkType, expected[i]) << r.level->chunks[i].letter;
        EXPECT_EQ(r.level->chunks[i].cellsX, ChunkShapeTable::CellsX(expected[i]));
        EXPECT_EQ(r.level->chunks[i].cellsZ, ChunkShapeTable::CellsZ(expected[i]));
    }
    // Three cells along a column are missing above and get a level of their own.
    const LevelParseResult tall = LevelFileParser::Parse("water:\nS . .\n. . .\n. . D\nice:\n. a .\n. a .\n. a .\n", "t");
    ASSERT_TRUE(tall.ok()) << tall.error.Describe();
    EXPECT_EQ(tall.level->chunks[0].chunkType, ChunkTYpe::long3);
    // The anchor is the nearest cell, the last written one, so the collumn is 0 and not 2.
    EXPECT_EQ(tall.level->chunks[0].collumn, 0);
}

TEST(LevelFileParserTest, DefaultStagePositionsLieOutsideTheGridByStartAndDestination) {
    const LevelParseResult r = LevelFileParser::Parse("water:\n. . D\n. . .\nS . .\n", "d.level");
    ASSERT_TRUE(r.ok()) << r.error.Describe();
    const LevelData& l = *r.level;
    // Start at the near left corner: the boat waits one cell nearer than the first line.
    EXPECT_FLOAT_EQ(l.playerInitialPos.x, -1.f);
    // Positions are centred on the grid: with size 3 the lines lie at z -1, 0 and 1, so one cell
    // nearer than the first line is -2.
    EXPECT_FLOAT_EQ(l.playerInitialPos.z, -2.f);
    // The bear waits beyond D in the same way: D is at x 1 and z 1, and one cell farther is z 2.
    EXPECT_FLOAT_EQ(l.bearPosOne.x, 1.f);
    EXPECT_FLOAT_EQ(l.bearPosOne.z, 2.f);
    // Both dancing places are nearer than the boat's waiting place and differ in x, so the two do
    // not share a spot.
    EXPECT_LT(l.playerDancingPos.z, l.playerInitialPos.z);
    EXPECT_LT(l.bearDancingPos.z, l.playerInitialPos.z);
    EXPECT_NE(l.playerDancingPos.x, l.bearDancingPos.x);
    EXPECT_EQ(l.name, "d");  // the file's stem when no name is given
}

TEST(LevelFileParserTest, StagePositionsFromTheFileWin) {
    const LevelParseResult r =
        LevelFileParser::Parse("BearPosOne = 0.5 0.25 4\nwater:\nS .\n. D\n", "p.level");
    ASSERT_TRUE(r.ok()) << r.error.Describe();
    // These three values are exact as floats, so comparing for equality needs no tolerance.
    EXPECT_EQ(r.level->bearPosOne, (Point3{0.5f, 0.25f, 4.f}));
}

TEST(LevelFileParserTest, WindowsLineEndsAndGridsWithoutSpacesRead) {
    // A carriage return taken as a cell would be an unknown character, and S.. must count as three
    // cells just as S . . does.
    const LevelParseResult r = LevelFileParser::Parse("water:\r\nS..\r\n...\r\n..D\r\nice:\r\n.a.\r\n...\r\n...\r\n", "w");
    ASSERT_TRUE(r.ok()) << r.error.Describe();
    EXPECT_EQ(r.level->size, 3);
    EXPECT_EQ(r.level->chunks.size(), 1u);
}

TEST(LevelFileParserTest, AByteOrderMarkAtTheStartIsSkipped) {
    const LevelParseResult r = LevelFileParser::Parse("\xef\xbb\xbfname = Marked\nwater:\nS .\n. D\n", "bom.level");
    ASSERT_TRUE(r.ok()) << r.error.Describe();
    // Left on the first line, the mark would become part of the key and name would not be
    // recognised.
    EXPECT_EQ(r.level->name, "Marked");
    const LevelParseResult inside = LevelFileParser::Parse("water:\nS .\n. D\n\xef\xbb\xbf\n", "late.level");
    EXPECT_FALSE(inside.ok()) << "only a mark that starts the file is skipped";
}

TEST(LevelFileParserTest, AGridMayEndAtABlankLineBeforeTheNextPart) {
    // The blank line after the last water row is fine because no further grid row follows; a blank
    // line between two rows is refused, see blank_line_in_water.
    const LevelParseResult r =
        LevelFileParser::Parse("water:\nS .\n. D\n\n# the chunks\n\nice:\n. a\n. .\n\nname = Gaps\n", "g.level");
    ASSERT_TRUE(r.ok()) << r.error.Describe();
    EXPECT_EQ(r.level->chunks.size(), 1u);
}

// line and column count from 1 in the text as written, spaces included; 0 for both means that the
// error has no place, as for an empty text.
struct BrokenFile {
    // Becomes the test's name, so it must be unique in the table and hold only letters, digits and
    // underscores.
    const char* what;
    const char* text;
    int line;
    int column;
    const char* reason;  // a part of the message
};

class BrokenLevelFileTest : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenLevelFileTest, IsRefusedWithPlaceAndReason) {
    const BrokenFile& b = GetParam();
    const LevelParseResult r = LevelFileParser::Parse(b.text, "bad.level");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error.fileName, "bad.level");
    EXPECT_EQ(r.error.line, b.line) << r.error.Describe();
    EXPECT_EQ(r.error.column, b.column) << r.error.Describe();
    EXPECT_NE(r.error.reason.find(b.reason), std::string::npos) << r.error.Describe();
}

// The place depends on the fault. An error in a value points at the value: after 'fieldOfView = ',
// 14 characters, that is column 15. A second D in '. . D' is the third cell but column 5. A wrong
// shape points at the first written cell of the chunk, a covered D at the covered cell, and a
// missing S at the water header. Numbers must be plain and finite: 1e999999 and inf are out of
// range, 0x10 and nan are not numbers.
const BrokenFile kBrokenFiles[] = {
    {"empty", "", 0, 0, "no water layer"},
    {"unknown_water_character", "water:\nS . .\n. q .\n. . D\n", 3, 3, "unknown character 'q' in the water layer"},
    {"unknown_ice_character", "water:\nS . .\n. . .\n. . D\nice:\n. . .\n. A .\n. . .\n", 7, 3,
     "unknown character 'A' in the ice layer"},
    {"control_byte", "water:\nS .\n.\x01\n", 3, 2, "unknown character byte 0x01"},
    {"row_too_short", "water:\nS . .\n. .\n. . D\n", 3, 1, "grid not square: this row has 2 cells"},
    {"not_square", "water:\nS . .\n. . D\n", 3, 1, "grid not square: 3 cells per row but 2 rows"},
    {"too_small", "water:\nS\n", 1, 1, "sizes run from 2"},
    {"no_start", "water:\n. . .\n. . .\n. . D\n", 1, 1, "no start 'S'"},
    {"second_start", "water:\nS . .\n. S .\n. . D\n", 3, 3, "second start 'S' (the first is at line 2, column 1)"},
    {"no_destination", "water:\nS . .\n. . .\n. . .\n", 1, 1, "no destination 'D'"},
    {"second_destination", "water:\nS . D\n. . .\n. . D\n", 4, 5, "second destination 'D'"},
    {"start_covered", "water:\nS . .\n. . .\n. . D\nice:\na . .\n. . .\n. . .\n", 6, 1, "chunk 'a' covers the start"},
    {"destination_covered", "water:\nS . .\n. . .\n. . D\nice:\n. . .\n. . b\n. . b\n", 8, 5,
     "chunk 'b' covers the destination"},
    {"chunk_on_blocked", "water:\nS . .\n. X .\n. . D\nice:\n. . .\n. c c\n. . .\n", 7, 3,
     "chunk 'c' lies on a blocked cell 'X': chunk cells must be open water"},
    {"chunk_square_2x2", "water:\nS . . .\n. . . .\n. . . .\n. . . D\nice:\n. . . .\n. a a .\n. a a .\n. . . .\n", 8,
     3, "chunk 'a' has no valid shape: it covers 4 cells"},
    {"chunk_too_long", "water:\nS . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . D\nice:\n. . . . .\n"
     "a a a a .\n. . . . .\n. . . . .\n. . . . .\n", 9, 1, "covers 4 cells"},
    {"chunk_bent", "water:\nS . .\n. . .\n. . D\nice:\n. a .\n. a a\n. . .\n", 6, 3,
     "chunk 'a' has no valid shape: its cells are not one straight unbroken run"},
    {"chunk_split", "water:\nS . . .\n. . . .\n. . . .\n. . . D\nice:\n. . . .\nb . b .\n. . . .\n. . . .\n", 8, 1,
     "not one straight unbroken run"},
    {"ice_rows_missing", "water:\nS . .\n. . .\n. . D\nice:\n. . .\n. . .\n", 7, 1,
     "the ice layer has 2 rows, the water layer has 3"},
    {"ice_row_short", "water:\nS . .\n. . .\n. . D\nice:\n. . .\n. .\n. . .\n", 7, 1, "this ice row has 2 cells"},
    {"second_water_layer", "water:\nS .\n. D\n\nwater:\nS .\n. D\n", 5, 1, "second water layer"},
    {"unknown_key", "speed = 3\nwater:\nS .\n. D\n", 1, 1, "unknown key 'speed'"},
    {"binary_key", "\x01\xfe = 3\nwater:\nS .\n. D\n", 1, 1, "unknown key '\\x01\\xfe'"},
    {"repeated_key", "fieldOfView = 50\nfieldOfView = 60\nwater:\nS .\n. D\n", 2, 1, "second 'fieldOfView'"},
    {"fov_not_number", "fieldOfView = wide\nwater:\nS .\n. D\n", 1, 15, "fieldOfView is not a number: 'wide'"},
    {"fov_out_of_range", "fieldOfView = 400\nwater:\nS .\n. D\n", 1, 15, "out of range"},
    {"speed_zero", "runSpeedMultiplier = 0\nwater:\nS .\n. D\n", 1, 22, "out of range"},
    {"position_two_numbers", "BearPosOne = 1 2\nwater:\nS .\n. D\n", 1, 14, "needs three numbers"},
    {"stray_text", "hello\nwater:\nS .\n. D\n", 1, 1, "expected 'key = value' or a layer header"},
    {"unknown_layer", "chunks:\nwater:\nS .\n. D\n", 1, 1, "unknown layer 'chunks:'"},
    {"water_header_only", "water:\n\nname = x\n", 1, 1, "the water layer has no rows"},
    {"fov_too_large_for_a_float", "fieldOfView = 1e999999\nwater:\nS .\n. D\n", 1, 15,
     "fieldOfView '1e999999' is out of range"},
    {"fov_infinite", "fieldOfView = inf\nwater:\nS .\n. D\n", 1, 15, "out of range"},
    {"fov_hexadecimal", "fieldOfView = 0x10\nwater:\nS .\n. D\n", 1, 15, "not a number: '0x10'"},
    {"fov_nan", "fieldOfView = nan\nwater:\nS .\n. D\n", 1, 15, "not a number"},
    {"blank_line_in_water", "water:\nS . .\n\n. . .\n. . D\n", 3, 1, "blank line inside the water layer"},
    {"blank_line_after_water_header", "water:\n\nS .\n. D\n", 2, 1, "blank line inside the water layer"},
    {"blank_line_in_ice", "water:\nS . .\n. . .\n. . D\nice:\n. . .\n\n. a .\n. . .\n", 7, 1,
     "blank line inside the ice layer"},
};

// Names each case by its what field, so a failure shows the row by name and not by its number.
INSTANTIATE_TEST_SUITE_P(Table, BrokenLevelFileTest, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(LevelFileParserTest, MissingOrUnreadableFilesAreRefusedByName) {
    const LevelParseResult missing = LevelFileParser::ParseFile("/nonexistent/level.level");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error.Describe(), "/nonexistent/level.level: no such file");
    // A folder exists, so it gets a reason of its own rather than 'no such file'. The test counts
    // on /tmp being there.
    const LevelParseResult folder = LevelFileParser::ParseFile("/tmp");
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.error.reason, "not a regular file");
}

TEST(LevelFileErrorTest, DescribeNamesFileLineAndColumn) {
    EXPECT_EQ((LevelFileError{"a.level", 3, 7, "why"}).Describe(), "a.level:3:7: why");
    EXPECT_EQ((LevelFileError{"a.level", 3, 0, "why"}).Describe(), "a.level:3: why");
    EXPECT_EQ((LevelFileError{"a.level", 0, 0, "why"}).Describe(), "a.level: why");
}

}  // namespace
}  // namespace puzzle
