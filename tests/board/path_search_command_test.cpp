/*
 * Drives the path command through its argument list and two string streams, and checks status,
 * output and error text together. A search that runs ends with status 0 whether or not it finds a
 * walk, and prints solved, index, walk and branches in that order, after the debug lines where
 * --log asks for them. Bad arguments end with status 2, nothing on the output stream, and a
 * message with the usage line on the error stream. Some tests compare two runs, since neither
 * logging nor the reference search may alter the result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "board/path_search_command.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

struct CommandRun {
    int status;
    std::string out, err;
};

CommandRun RunPath(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = PathSearchCommand::Run(args, out, err);
    return {status, out.str(), err.str()};
}

// The result lines without the branch count, which depends on the search that ran.
std::string ResultOf(const std::string& out) { return out.substr(0, out.find("branches ")); }

// Index 4 in the 5x5 row means that the four finished walks listed earlier miss socket 24. The
// unreachable row prints a bare walk with no trailing space and still ends with status 0.
TEST(PathCommand, PrintsTheChosenWalk) {
    const struct {
        std::vector<std::string> args;
        const char* result;
    } table[] = {
        {{"2", "2", "--start", "0", "--dest", "3"}, "solved true\nindex 0\nwalk 0 2 3\n"},
        {{"3", "3", "--start", "0", "--dest", "8"}, "solved true\nindex 0\nwalk 0 3 6 7 4 1 2 5 8\n"},
        {{"3", "3", "--start", "0", "--dest", "8", "--blocked", "4"}, "solved true\nindex 0\nwalk 0 3 6 7 8\n"},
        {{"3", "3", "--start", "0", "--dest", "8", "--blocked", "1,4,7"}, "solved false\nindex -1\nwalk\n"},
        {{"3", "3", "--start", "4", "--dest", "4"}, "solved true\nindex 0\nwalk 4\n"},
        {{"5", "5", "--start", "0", "--dest", "24"}, "solved true\nindex 4\nwalk 0 5 10 15 20 21 22 23 24\n"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(::testing::PrintToString(row.args));
        const CommandRun run = RunPath(row.args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(ResultOf(run.out), row.result);
        // Without a branches line ResultOf would return the whole output and leave an empty rest,
        // which fails here.
        EXPECT_THAT(run.out.substr(ResultOf(run.out).size()), StartsWith("branches "));
        EXPECT_EQ(run.err, "");
    }
}

// The expected text ends with the output of the same run without --log, so the flag may add lines
// in front but change neither the walk nor the branch count.
TEST(PathCommand, LogPrintsTheSearchsDebugLinesFirst) {
    const CommandRun run = RunPath({"2", "2", "--start", "0", "--dest", "3", "--log"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "NewBranchFront0\nNewBranchRight1\n"
              "NewBranchRight0\nFoundBranches True\nNewBranchBack0\nFoundBranches True\n"
              "NewBranchFront0\nFoundBranches True\nNewBranchLeft0\nFoundBranches True\n"
              "FoundBranches False\nFoundBranches False\n"
              "Solced\nSolced\nSolced\nSolced\nPathFindPlease\n" +
                  RunPath({"2", "2", "--start", "0", "--dest", "3"}).out);
}

TEST(PathCommand, LogLeavesTheRouteAsItIsWhereTheWholeEnumerationPassesTheBudget) {
    const std::vector<std::string> args{"6", "6", "--start", "0", "--dest", "35"};
    const CommandRun quiet = RunPath(args);
    auto loggedArgs = args;
    loggedArgs.push_back("--log");
    const CommandRun logged = RunPath(loggedArgs);
    EXPECT_EQ(ResultOf(quiet.out), "solved true\nindex 4\nwalk 0 1 2 3 9 15 16 17 23 29 28 34 35\n");
    ASSERT_THAT(logged.out, HasSubstr("Solced\nPathFindPlease\n"));
    // What stands ahead of the first evaluation line is the growth log; past the budget it shrinks
    // to the single notice.
    const std::string lines = logged.out.substr(0, logged.out.find("Solced\n"));
    EXPECT_THAT(lines, StartsWith("PathFindingSystemOnGridTamrik: debug lines cut"));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << "one line instead of millions";
    EXPECT_EQ(logged.out.substr(logged.out.find("solved ")), quiet.out);
    EXPECT_EQ(logged.err, "");
}

TEST(PathCommand, ReferenceAgreesWithTheFastSearchAndCountsEveryBranch) {
    const std::vector<std::string> args{"4", "4", "--start", "0", "--dest", "15", "--blocked", "5"};
    const CommandRun fast = RunPath(args);
    auto referenceArgs = args;
    referenceArgs.push_back("--reference");
    const CommandRun reference = RunPath(referenceArgs);
    EXPECT_EQ(ResultOf(reference.out), ResultOf(fast.out));
    // The 9 skips the eight letters and the space of the label; stoi then stops at the line end.
    const auto branches = [](const std::string& out) { return std::stoi(out.substr(out.find("branches ") + 9)); };
    EXPECT_GT(branches(reference.out), branches(fast.out));
}

// Running out of budget is no failure: the status stays 0 and a walk is still printed, but it is 0
// 3 6 7 8 and not the nine-socket walk that the default budget gives. The warning goes to the
// error stream alone.
TEST(PathCommand, ABudgetTooSmallWarnsAndRowsTheDepthFirstWalk) {
    const CommandRun run = RunPath({"3", "3", "--start", "0", "--dest", "8", "--budget", "3"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "solved true\nindex 0\nwalk 0 3 6 7 8\nbranches 3\n");
    EXPECT_THAT(run.err, HasSubstr("budget of 3 branches"));
}

// Several rows sit just past an accepted range: a 3 x 3 grid has sockets 0 to 8, so 9 is refused,
// and a budget of 2000001 is one over the limit. In the 64 x 64 row 4095 would be the last socket
// of such a grid, which leaves the size as the reason. The empty piece in 2,,3 is refused, not
// skipped.
TEST(PathCommand, RefusesBadArgumentsWithAClearMessage) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } table[] = {
        {{}, "expected the grid size W H"},
        {{"3"}, "expected the grid size W H"},
        {{"x", "3", "--start", "0", "--dest", "1"}, "W must be a whole number"},
        {{"3", "4", "--start", "0", "--dest", "1"}, "grids are square"},
        {{"0", "0", "--start", "0", "--dest", "0"}, "the grid size must be 1 to 16"},
        // Larger than any level: the search would need memory without end.
        {{"17", "17", "--start", "0", "--dest", "0"}, "the grid size must be 1 to 16"},
        {{"64", "64", "--start", "0", "--dest", "4095", "--budget", "1000"}, "the grid size must be 1 to 16"},
        {{"16", "16", "--start", "0", "--dest", "255", "--budget", "2147483647"},
         "--budget must be a whole number from 0 to 2000000, got '2147483647'"},
        {{"16", "16", "--start", "0", "--dest", "255", "--budget", "2000001"}, "--budget must be a whole number"},
        {{"16", "16", "--start", "0", "--dest", "255", "--budget", "-1"}, "--budget must be a whole number"},
        {{"3", "3", "--dest", "1"}, "--start is missing"},
        {{"3", "3", "--start", "0"}, "--dest is missing"},
        {{"3", "3", "--start"}, "--start needs a value"},
        {{"3", "3", "--start", "-1", "--dest", "1"}, "--start must be a whole number"},
        {{"3", "3", "--start", "9", "--dest", "1"}, "--start 9 is outside the 3 x 3 grid"},
        {{"3", "3", "--start", "0", "--dest", "1x"}, "--dest must be a whole number"},
        {{"3", "3", "--start", "0", "--dest", "1", "--blocked", "2,,3"}, "--blocked socket must be a whole number"},
        {{"3", "3", "--start", "0", "--dest", "1", "--blocked", "2,12"}, "--blocked socket 12 is outside"},
        {{"3", "3", "--start", "0", "--dest", "1", "--budget", "lots"}, "--budget must be a whole number"},
        {{"3", "3", "--start", "0", "--dest", "1", "--fast"}, "unknown argument '--fast'"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(::testing::PrintToString(row.args));
        const CommandRun run = RunPath(row.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // Joining the prefix to the message pins where the error text begins, so a row may give
        // just its opening words.
        EXPECT_THAT(run.err, HasSubstr(std::string("path: ") + row.message));
        EXPECT_THAT(run.err, HasSubstr("usage: bear-rescue-levels path W H"));
    }
}

}  // namespace
