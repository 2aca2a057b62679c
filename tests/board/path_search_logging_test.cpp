// Wanting the debug lines must not change what the boat rows: the walk, its index, the branches
// and the listed walks are those of the search without lines. The lines are the whole
// enumeration's where it fits the budget, else one line saying they were left out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "board_grid_fixture.h"
#include "path_search_kind.h"

namespace {

using board_testing::BoardGridTest;
using board_testing::SearchKind;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct Played {
    bool solved = false;
    int index = -1;
    std::vector<std::vector<int>> listed;
    int branches = 0;
    bool budgetReached = false;
    int announcements = 0;
    bool operator==(const Played&) const = default;
};

class PathSearchLogging : public BoardGridTest {
protected:
    Played Play(int start, int destination) {
        const int before = solvedAnnouncements;
        Search(start, destination);
        Played played{search->pathSolved, search->solvedPathIndex, {}, search->branchesCreated(),
                      search->budgetReached(), solvedAnnouncements - before};
        for (const auto& branch : search->pathsFound) played.listed.push_back(branch->pathSocketsIndices);
        return played;
    }
};

TEST_F(PathSearchLogging, TheRouteIsTheSameWhateverIsLogged) {
    const struct {
        const char* name;
        int width;
        std::vector<int> occupied;
        int start, destination, budget;
        bool linesFit;  // the whole enumeration stays within the budget
    } table[] = {
        {"2x2", 2, {}, 0, 3, 1'000'000, true},
        {"3x3 centre occupied", 3, {4}, 0, 8, 1'000'000, true},
        {"unreachable: lines of the whole search all the same", 3, {1, 4, 7}, 0, 8, 1'000'000, true},
        {"start occupied", 3, {0}, 0, 8, 1'000'000, true},
        // The chosen walk comes after 131 branches, the whole enumeration needs over 40,000.
        {"open 5x5, whole enumeration over the budget", 5, {}, 0, 24, 1000, false},
        {"open 4x4 at a budget the search itself reaches", 4, {}, 0, 15, 5, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        BuildGrid(row.width);
        Occupy(row.occupied);
        search->branchBudget = row.budget;

        logLines.clear();
        const Played quiet = Play(row.start, row.destination);
        CaptureDebugLines();
        logLines.clear();
        const Played logged = Play(row.start, row.destination);
        EXPECT_EQ(logged, quiet);
        const std::vector<std::string> lines = DebugLines();
        const auto cut = std::count_if(lines.begin(), lines.end(),
                                       [](const std::string& l) { return l.find("debug lines cut") != l.npos; });
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "PathFindPlease");

        if (row.linesFit) {
            EXPECT_EQ(cut, 0);
            // The plain enumeration writes the lines as it goes: they must be the same.
            board_testing::UseSearch(*search, SearchKind::Plain);
            logLines.clear();
            Play(row.start, row.destination);
            EXPECT_EQ(lines, DebugLines());
            board_testing::UseSearch(*search, SearchKind::Compact);
        } else {
            EXPECT_EQ(cut, 1);
            EXPECT_THAT(lines.front(), HasSubstr("budget of " + std::to_string(row.budget) + " branches"));
            EXPECT_THAT(lines, ElementsAre(lines.front(), "Solced", "PathFindPlease"));
        }
        // Debug lines off again for the next row.
        engine().log().SetListenerLevel(engine::LogType::Info);
    }
}

}  // namespace
