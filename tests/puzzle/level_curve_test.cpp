/*
 * Checks how hard a parsed level is measured to be, and how a row of measured levels is judged
 * against curve rules. Small levels written as text go through the parser and
 * LevelDifficulty::Measure, with counts that can be worked out by hand. The curve tests skip the
 * measuring: Point fills in a difficulty directly and CurveRules::Breaks returns a line of text
 * for each break. The rules are also read from key = value text, where a bad line gives an error
 * and no rules.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/curve_rules.h"
#include "puzzle/level_difficulty.h"
#include "puzzle/level_file_parser.h"

namespace puzzle {
namespace {

// A text that does not parse fails the test without ending it, and the default LevelData returned
// then keeps an empty result from being dereferenced.
LevelData Level(const std::string& text) {
    LevelParseResult r = LevelFileParser::Parse(text, "measured.level");
    EXPECT_TRUE(r.ok()) << r.error.Describe();
    return r.ok() ? *r.level : LevelData{};
}

// The bear's column is walled off from the boat's row but for b's corner: a (2 wide) must leave
// the row, and the only two free cells in a line are those b stands on, so b moves first.
constexpr const char* kDetour =
    "name = Detour\n"
    "water:\n"
    "X . . .\n"
    "X X X .\n"
    "X X X .\n"
    "S . . D\n"
    "ice:\n"
    ". . b .\n"
    ". . . c\n"
    ". . . c\n"
    ". a a .\n";

// One chunk in the way and two places out of it.
constexpr const char* kOneLift =
    "name = One Lift\n"
    "water:\n"
    "X X .\n"
    "X X .\n"
    "S . D\n"
    "ice:\n"
    ". . .\n"
    ". . .\n"
    ". a .\n";

TEST(LevelDifficultyTest, MeasuresWhatMakesALevelHard) {
    const LevelMeasures detour = LevelDifficulty::Measure(Level(kDetour));
    EXPECT_EQ(detour.fewestMoves, 2);
    EXPECT_EQ(detour.blockers, 1);
    EXPECT_EQ(detour.detours, 1) << "b must make room before a can go";
    EXPECT_EQ(detour.movedTwice, 0);
    EXPECT_EQ(detour.firstMoves, 8);  // b: two free cells, S, D; c: up one or onto D; a: onto S or D
    EXPECT_EQ(detour.waysIn, 2) << "b to either free corner cell";
    // Two moves and one detour count in full; the last term is half of 2. That 2 fits log2 of
    // first moves over ways in, 8 / 2 = 4, and the level below agrees: log2(4 / 2) = 1 gives 1 + 0
    // + 0.5 = 1.5.
    EXPECT_DOUBLE_EQ(detour.difficulty, 2 + 1 + 0.5 * 2);

    const LevelMeasures lift = LevelDifficulty::Measure(Level(kOneLift));
    EXPECT_EQ(lift.fewestMoves, 1);
    EXPECT_EQ(lift.detours, 0);
    EXPECT_EQ(lift.firstMoves, 4);  // the two free cells, the start and the destination
    EXPECT_EQ(lift.waysIn, 2);
    EXPECT_LT(lift.difficulty, detour.difficulty);
    EXPECT_EQ(lift.Describe(), "moves 1, blockers 1, detours 0, twice 0, ways in 2 of 4, arrangements 4, difficulty 1.5");
}

TEST(LevelDifficultyTest, AnUnsolvedLevelMeasuresNothing) {
    // S touches D and there is no ice, so the level is linked from the start: there is no first
    // move to count and the measures checked stay 0.
    const LevelData solved = Level("name = Open\nwater:\nS D\n. .\n");
    const LevelMeasures m = LevelDifficulty::Measure(solved);
    EXPECT_EQ(m.fewestMoves, 0);
    EXPECT_EQ(m.firstMoves, 0);
    EXPECT_EQ(m.difficulty, 0.);
}

CurvePoint Point(const char* file, const char* chapter, double difficulty, int moves = 1) {
    CurvePoint p;
    p.fileName = file;
    p.chapter = chapter;
    p.measures.difficulty = difficulty;
    p.measures.fewestMoves = moves;
    return p;
}

TEST(CurveRulesTest, EachRuleFindsItsBreak) {
    // The two chapter rules keep their defaults, which must be on for the chapter cases below to
    // yield breaks.
    CurveRules rules;
    rules.step = 2;
    rules.lookAhead = 2;
    rules.lastMoves = 3;
    struct Case {
        const char* what;
        std::vector<CurvePoint> levels;
        std::vector<std::string> breaks;  // a piece of each line
    };
    // Drops count within a chapter: 5.0 to 2.5 two places on is more than the step of 2, while 5
    // down to 2 from chapter A to B passes. A chapter that ends level with its start (3, 4, 3) is
    // a break, yet chapter B with a single level is not. Last levels take 3 moves except in the
    // final case, so lastMoves adds no stray break.
    const std::vector<Case> cases = {
        {"a gentle rise", {Point("1", "A", 1), Point("2", "A", 3), Point("3", "A", 2), Point("4", "A", 4, 3)}, {}},
        {"a drop of more than a step two places on",
         {Point("1", "A", 1), Point("2", "A", 5), Point("3", "A", 4), Point("4", "A", 2.5, 3)},
         {"2: difficulty 5.0 is more than a step (2.0) above 4 2 places later (2.5)"}},
        {"a new chapter may start gently",
         {Point("1", "A", 1), Point("2", "A", 5), Point("3", "B", 2), Point("4", "B", 6, 3)}, {}},
        {"a chapter that ends no harder than it starts",
         {Point("1", "A", 3), Point("2", "A", 4), Point("3", "A", 3), Point("4", "B", 5, 3)},
         {"chapter 'A': its last level 3 (3.0) is not harder than its first 1 (3.0)"}},
        {"a chapter that ends easier than the one before",
         {Point("1", "A", 3), Point("2", "A", 6), Point("3", "B", 2), Point("4", "B", 5, 3)},
         {"chapter 'B' ends on 4 (5.0), easier than the chapter before ends (6.0)"}},
        {"a last level too short", {Point("1", "A", 1), Point("2", "A", 2, 2)}, {"2: the last level takes 2 moves, fewer than 3"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> found = rules.Breaks(c.levels);
        // Stopping on a wrong count keeps breaks[i] below in range.
        ASSERT_EQ(found.size(), c.breaks.size()) << c.what << (found.empty() ? "" : ": " + found.front());
        for (std::size_t i = 0; i < found.size(); ++i) EXPECT_NE(found[i].find(c.breaks[i]), std::string::npos) << found[i];
    }
}

TEST(CurveRulesTest, ReadsTheRulesFileAndRefusesABadLineWithItsPlace) {
    const ParsedCurveRules good = CurveRules::Parse(
        "# the designer's curve\nstep = 1.5\nlookAhead = 3  # three on\nchapterRises = no\nchaptersRise = yes\nlastMoves = 10\n",
        "curve.rules");
    ASSERT_TRUE(good.rules) << good.error.Describe();
    EXPECT_DOUBLE_EQ(good.rules->step, 1.5);
    EXPECT_EQ(good.rules->lookAhead, 3);
    // The two keys differ by one letter, so opposite values show that neither is read as the
    // other.
    EXPECT_FALSE(good.rules->chapterRises);
    EXPECT_TRUE(good.rules->chaptersRise);
    EXPECT_EQ(good.rules->lastMoves, 10);

    // Lines count from 1, and one bad line leaves rules empty even after a good one, as in the
    // first entry.
    const struct {
        const char* text;
        int line;
        const char* reason;
    } bad[] = {
        {"step = 2\nsteep = 3\n", 2, "unknown key 'steep'"},
        {"step = -1\n", 1, "step is a number of 0 or more"},
        {"lookAhead = 0\n", 1, "lookAhead is a whole number of 1 or more"},
        {"chapterRises = maybe\n", 1, "chapterRises is yes or no"},
        {"lastMoves\n", 1, "expected 'key = value'"},
        {"lastMoves = 3x\n", 1, "lastMoves is a whole number"},
    };
    for (const auto& b : bad) {
        const ParsedCurveRules parsed = CurveRules::Parse(b.text, "curve.rules");
        EXPECT_FALSE(parsed.rules) << b.text;
        EXPECT_EQ(parsed.error.line, b.line) << b.text;
        EXPECT_NE(parsed.error.reason.find(b.reason), std::string::npos) << parsed.error.Describe();
    }
    EXPECT_FALSE(CurveRules::ParseFile("/nonexistent/curve.rules").rules);
}

}  // namespace
}  // namespace puzzle
