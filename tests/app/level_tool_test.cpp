/*
 * Runs the built bear-rescue-levels tool through a shell and checks its exit status and messages
 * for the check, build, solve and generate commands. RunLevelTool merges errors into the output
 * for most tests; the seed test calls RunCommand itself where it needs the level text alone.
 * Levels, rules and plans that a test makes go into a temporary folder, and the last test measures
 * the shipped levels instead.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/command_run.h"
#include "support/temp_folder.h"

namespace {

// `arguments` is shell text, so quotes, substitutions and file patterns in it are worked out
// before the tool sees them.
testing_support::CommandRun RunLevelTool(const std::string& arguments) {
    return testing_support::RunCommand(testing_support::BuiltExecutable("bear-rescue-levels").string() + " " +
                                       arguments + " 2>&1");
}

// Scripts tell a mistyped command line (2) from a level that fails its check (1).
TEST(LevelToolTest, BadUsageExitsWithTwoAndSaysWhy) {
    // Some rows get past one check to reach the next: "4 5" are whole numbers but not square, and
    // "40 40" is square but too large. The last row's octal 033 and 007 must appear as the visible
    // texts \x1b and \x07.
    const struct {
        const char* arguments;
        const char* says;
    } table[] = {
        {"", "usage: bear-rescue-levels"},
        {"frobnicate", "unknown command 'frobnicate'"},
        {"build 4", "usage: bear-rescue-levels build W H"},
        {"build four 4", "W and H must be whole numbers"},
        {"build 4 5", "the grid must be square"},
        {"build 40 40", "sizes run from 2 to 16"},
        {"check", "usage: bear-rescue-levels check"},
        {"check --budget", "--budget needs a whole number from 1 to"},
        {"check --budget 0 a.level", "--budget needs a whole number from 1 to"},
        {"check --verbose a.level", "unknown option '--verbose'"},
        {"solve", "usage: bear-rescue-levels solve FILE"},
        {"solve a.level b.level", "usage: bear-rescue-levels solve FILE"},
        {"check --rules", "--rules needs a file"},
        {"generate", "usage: bear-rescue-levels generate SIZE"},
        {"generate 5", "usage: bear-rescue-levels generate SIZE"},
        {"generate 5 --moves x", "--moves needs a whole number from 1"},
        {"generate 5 --moves 2 --chunks 4x4=1", "--chunks takes SHAPE=COUNT items"},
        {"generate 5 --moves 2 --color red", "unknown option '--color'"},
        {"generate --plan p.plan", "a plan takes --plan FILE --out DIR"},
        // The shell hands over a title-setting escape sequence as the command.
        {"\"$(printf '\\033]0;owned\\007')\"", "unknown command '\\x1b]0;owned\\x07'"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.arguments);
        const testing_support::CommandRun run = RunLevelTool(row.arguments);
        EXPECT_EQ(run.status, 2) << run.out;
        EXPECT_NE(run.out.find(row.says), std::string::npos) << run.out;
    }
}

TEST(LevelToolTest, ALevelThatFailsItsCheckExitsWithOne) {
    const testing_support::CommandRun run = RunLevelTool("check /nonexistent/level.level");
    // The command line itself is well formed, so a missing file counts as a failed check and not
    // as bad usage.
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("/nonexistent/level.level: no such file"), std::string::npos) << run.out;
}

TEST(LevelToolTest, ARepeatedBudgetWarns) {
    const testing_support::CommandRun run = RunLevelTool("check --budget 5 --budget 6 /nonexistent/level.level");
    // The 1 comes from the missing file; a repeated option only warns and does not turn the run
    // into a usage error.
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("check: warning: --budget is given more than once"), std::string::npos) << run.out;
}

// A level made from a seed, then checked and measured by the same tool, and the same seed
// giving the same level again.
TEST(LevelToolTest, GenerateMakesALevelThatChecksAndRepeatsFromItsSeed) {
    testing_support::TempFolder folder;
    // The counts 3 + 1 + 1 make the "5 chunks" and --moves 3 the "moves 3" that the check must
    // report further down.
    const std::string make = "generate 5 --moves 3 --chunks 1x1=3,2x1=1,1x3=1 --rocks 2 --seed 9 --name Made --chapter Tests";
    // RunLevelTool is not used here because it would mix errors into the output, and the file must
    // hold the level text only.
    const auto first = testing_support::RunCommand(testing_support::BuiltExecutable("bear-rescue-levels").string() + " " +
                                                   make + " > '" + folder.File("made.level") + "'");
    ASSERT_EQ(first.status, 0);
    const auto again = testing_support::RunCommand(testing_support::BuiltExecutable("bear-rescue-levels").string() +
                                                   " " + make + " 2>/dev/null");
    std::ifstream in(folder.File("made.level"));
    const std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(again.out, text) << "the same seed made another level";
    EXPECT_NE(text.find("chapter = Tests"), std::string::npos) << text;
    // The rules file is not named on the command line; the tool finds it beside the level. The
    // temporary stream closes at the end of this statement, so the file is complete before the
    // tool runs.
    std::ofstream(folder.File("curve.rules")) << "lastMoves = 3\n";
    const auto checked = RunLevelTool("check --curve '" + folder.File("made.level") + "'");
    EXPECT_EQ(checked.status, 0) << checked.out;
    EXPECT_NE(checked.out.find("\"Made\" in 'Tests' 5x5, 5 chunks: moves 3, blockers"), std::string::npos) << checked.out;
    // The same level takes 3 moves: it met a limit of 3 exactly and must now miss a limit of 4, so
    // the result follows the rules file.
    std::ofstream(folder.File("curve.rules")) << "lastMoves = 4\n";
    const auto broken = RunLevelTool("check --curve '" + folder.File("made.level") + "'");
    EXPECT_EQ(broken.status, 1) << broken.out;
    EXPECT_NE(broken.out.find("the last level takes 3 moves, fewer than 4"), std::string::npos) << broken.out;
}

// Each line of a plan is made into its file; a line that cannot be made is named, and the
// others are still made.
TEST(LevelToolTest, APlanMakesEveryLevelAndNamesTheLineItCannotMake) {
    testing_support::TempFolder folder;
    std::ofstream(folder.File("levels.plan")) << "# two levels\n"
                                                 "001_a | A | One | 4 | 1x1=2,2x1=1 | 0 | 1 | 1\n"
                                                 "002_b | B | One | 4 | 1x1=1 | 0 | 9 | 2\n"
                                                 "../escape | C | One | 4 | 1x1=1 | 0 | 1 | 3\n";
    const auto run = RunLevelTool("generate --plan '" + folder.File("levels.plan") + "' --out '" + folder.path() + "'");
    // One failed line is enough for status 1, even though another level was made.
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_TRUE(std::filesystem::exists(folder.File("001_a.level")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("002_b.level")));
    EXPECT_NE(run.out.find("levels.plan:3: no 4x4 board of 9 fewest moves"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("levels.plan:4: the file is a plain name in the output folder"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("1 level made, 2 failed"), std::string::npos) << run.out;
}

// The shipped levels hold to the designer's curve. Measuring every level takes the normal
// build some seconds and the sanitizers many times that; there the puzzle tests cover it.
TEST(LevelToolTest, TheShippedLevelsFollowTheirCurve) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "measured in the normal build";
#endif
    const char* source = std::getenv("BEAR_SOURCE_DIR");
    // Building a std::string from a null pointer is undefined, so a missing variable has to stop
    // the test here.
    ASSERT_NE(source, nullptr) << "the test command sets BEAR_SOURCE_DIR";
    // The pattern is left unquoted so that the shell expands it into the list of level files.
    const auto run = RunLevelTool("check --curve " + std::string(source) + "/content/levels/*.level");
    // Only the last 3000 characters are shown: for 5000 the cut starts at 2000. The size test
    // keeps the unsigned subtraction from wrapping on shorter output.
    EXPECT_EQ(run.status, 0) << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0);
}

}  // namespace
