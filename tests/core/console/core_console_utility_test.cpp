/*
 * Checks the console's pure text helpers with tables of input and expected output: number to hex,
 * colour to hex, stack trace places to links, and string comparison. The helpers are called
 * statically and share no state, so rows can be added or reordered freely.
 */
#include <gtest/gtest.h>

#include "core/console/core_console_configuretion_file.h"
#include "core/console/core_console_utility.h"

using com::velmor::coreconsole::CoreConsoleConfiguretionFile;
using com::velmor::coreconsole::CoreConsoleUtility;
using engine::Color;

namespace {

TEST(CoreConsoleUtilityTest, HexValuesOfWholeNumbersAndFractions) {
    // With point set, a fraction follows the whole part in base 16: 10.75 gives A, then 0.75 * 16
    // = 12 gives C, so A.C. A whole 3 keeps its bare point as "3.", while zero stays "0" and a
    // negative value gives an empty text.
    struct Case {
        float value;
        bool point;
        std::string hex;
    } cases[] = {
        {255.f, false, "FF"}, {200.f, false, "C8"}, {0.5f, true, "0.8"}, {0.f, false, "0"}, {0.f, true, "0"},
        {15.f, false, "F"},   {16.f, false, "10"},  {4096.f, false, "1000"}, {10.75f, true, "A.C"},
        {3.f, true, "3."},    {-1.f, false, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CoreConsoleUtility::GetHexValue(c.value, c.point), c.hex) << c.value;
}

TEST(CoreConsoleUtilityTest, ColoursBecomeSixHexDigitsWithoutAlpha) {
    // Channels are scaled to 255 and padded to two digits, so 10/255 becomes 0A and not A. Alpha
    // has no effect: the all-zero colour gives #000000 here, and treating it as no colour is left
    // to the console.
    struct Case {
        Color color;
        std::string hex;
    } cases[] = {
        {Color(1, 1, 1, 1), "#FFFFFF"},
        {Color(1, 0, 0, 0.2f), "#FF0000"},
        {CoreConsoleConfiguretionFile::kDefaultColorForWarning, "#FFEB04"},
        {Color(0, 0, 0, 0), "#000000"},
        {Color(10.f / 255.f, 16.f / 255.f, 1, 1), "#0A10FF"},
    };
    for (const Case& c : cases) EXPECT_EQ(CoreConsoleUtility::GetHexColorFromRGBColor(c.color), c.hex);
}

TEST(CoreConsoleUtilityTest, StackTracePlacesBecomeLinksAndOtherLinesStayAsTheyAre) {
    // A place is split at its colon into path and line number, and the visible text between the
    // tags stays as it was. Rows whose place cannot be split this way must come back byte for
    // byte, including one that ends right after the opening.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"Game.Run () (at src/game.cpp:12)", "Game.Run () (at <a href=\"src/game.cpp\" line=\"12\">src/game.cpp:12</a>)"},
        {"A () (at a.cpp:1)\nB () (at b.cpp:22)\n",
         "A () (at <a href=\"a.cpp\" line=\"1\">a.cpp:1</a>)\nB () (at <a href=\"b.cpp\" line=\"22\">b.cpp:22</a>)\n"},
        {"no place here", "no place here"},
        {") (at x.cpp:3)", ") (at x.cpp:3)"},                         // found at the start
        {"F () (at <linked>:3)", "F () (at <linked>:3)"},             // already a link
        {"F () (at nothing)", "F () (at nothing)"},                   // no colon
        {"F () (at :3)", "F () (at :3)"},                             // colon first
        {"F () (at a):3", "F () (at a):3"},                           // the close comes before the colon
        {"F () (at ", "F () (at "},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CoreConsoleUtility::StacktraceWithHyperlinks(c.in), c.out) << c.in;
}

TEST(CoreConsoleUtilityTest, ComparisonsIgnoreSpacesOnlyWhenAsked) {
    // The tab survives, so only plain spaces are ignored by the comparisons below.
    EXPECT_EQ(CoreConsoleUtility::TruncateAllWhiteSpace(" a b\tc "), "ab\tc") << "only U+0020 goes";
    struct Case {
        std::string a, b;
        // The flags are independent: "level one" and "LEVELONE" match only when spaces are dropped
        // and case is ignored, so with truncate set the first comparison still fails.
        bool truncate, same, sameIgnoringCase;
    } cases[] = {
        {"Level One", "Level One", false, true, true},
        {"Level One", "LevelOne", false, false, false},
        {"Level One", "LevelOne", true, true, true},
        {"level one", "LEVEL ONE", false, false, true},
        {"level one", "LEVELONE", true, false, true},
        {"a", "b", true, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CoreConsoleUtility::IsSameString(c.a, c.b, c.truncate), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(CoreConsoleUtility::IsSameStringCaseInsensitive(c.a, c.b, c.truncate), c.sameIgnoringCase)
            << c.a << " / " << c.b;
    }
}

}  // namespace
