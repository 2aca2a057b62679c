#include <gtest/gtest.h>

#include <string>

#include "support/command_run.h"

namespace {

testing_support::CommandRun RunLevelTool(const std::string& arguments) {
    return testing_support::RunCommand(testing_support::BuiltExecutable("bear-rescue-levels").string() + " " +
                                       arguments + " 2>&1");
}

// Scripts tell a mistyped command line (2) from a level that fails its check (1).
TEST(LevelToolTest, BadUsageExitsWithTwoAndSaysWhy) {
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
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("/nonexistent/level.level: no such file"), std::string::npos) << run.out;
}

TEST(LevelToolTest, ARepeatedBudgetWarns) {
    const testing_support::CommandRun run = RunLevelTool("check --budget 5 --budget 6 /nonexistent/level.level");
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("check: warning: --budget is given more than once"), std::string::npos) << run.out;
}

}  // namespace
