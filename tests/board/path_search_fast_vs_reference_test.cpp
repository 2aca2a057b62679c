#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "board_grid_fixture.h"
#include "path_search_kind.h"

namespace {

using board_testing::BoardGridTest;
using board_testing::SearchKind;

// What a search leaves behind: its result, the entries of pathsFound it lists, its lines.
struct SearchOutcome {
    bool solved = false;
    int index = -1;
    std::vector<std::vector<int>> entries;
    std::vector<std::pair<int, int>> ends;  // lastSocket, currentSocket of those entries
    int announcements = 0;
    int branches = 0;
    bool budgetReached = false;
    std::vector<std::string> lines;  // debug lines and warnings, when captured
    bool operator==(const SearchOutcome&) const = default;
};

struct GridState {
    int width = 0;
    std::vector<int> occupied;
    int start = 0;
    int destination = 0;
};

class SearchesAgree : public BoardGridTest {
protected:
    // Runs one kind of search; keeps pathsFound up to the chosen entry, or all of it.
    SearchOutcome Run(SearchKind kind, const GridState& grid, bool wholeList) {
        board_testing::UseSearch(*search, kind);
        const int before = solvedAnnouncements;
        logLines.clear();
        Search(grid.start, grid.destination);
        SearchOutcome out;
        out.solved = search->pathSolved;
        out.index = search->solvedPathIndex;
        out.announcements = solvedAnnouncements - before;
        out.branches = search->branchesCreated();
        out.budgetReached = search->budgetReached();
        const int last = wholeList ? static_cast<int>(search->pathsFound.size()) - 1 : search->solvedPathIndex;
        for (int i = 0; i <= last; ++i) {
            const PathFoundClass& b = *search->pathsFound.at(i);
            out.entries.push_back(b.pathSocketsIndices);
            out.ends.emplace_back(b.lastSocket ? b.lastSocket->gridIndex : -1, b.currentSocket->gridIndex);
        }
        for (const auto& line : logLines) out.lines.push_back(line.text);
        return out;
    }

    // Random sockets occupied, random ends (every tenth state starts at its destination).
    static GridState RandomState(std::mt19937& random, int width, double minOccupancy, double maxOccupancy, int state) {
        GridState grid{width, {}, 0, 0};
        const int cells = width * width;
        const double p = std::uniform_real_distribution<double>(minOccupancy, maxOccupancy)(random);
        for (int i = 0; i < cells; ++i)
            if (std::bernoulli_distribution(p)(random)) grid.occupied.push_back(i);
        std::uniform_int_distribution<int> cell(0, cells - 1);
        grid.start = cell(random);
        grid.destination = state % 10 == 0 ? grid.start : cell(random);
        return grid;
    }

    void Load(const GridState& grid) {
        if (SocketCount() != grid.width * grid.width) BuildGrid(grid.width);
        EmptyAll();
        Occupy(grid.occupied);
    }

    static std::string Describe(const GridState& grid) {
        std::ostringstream s;
        s << grid.width << " x " << grid.width << ", start " << grid.start << ", destination " << grid.destination
          << ", occupied";
        for (int i : grid.occupied) s << ' ' << i;
        return s.str();
    }
};

TEST_F(SearchesAgree, CompactAndPlainOnThousandsOfRandomGridStates) {
    std::mt19937 random(20240611);
    int compared = 0, solved = 0;
    for (int width = 2; width <= 5; ++width) {
        // Mostly open water on small grids; on 5 x 5 the plain enumeration of open water is slow.
        const double minOccupancy = width < 5 ? 0.0 : 0.3;
        for (int state = 0; state < 1000; ++state) {
            const GridState grid = RandomState(random, width, minOccupancy, 0.6, state);
            SCOPED_TRACE(Describe(grid));
            Load(grid);
            SearchOutcome plain = Run(SearchKind::Plain, grid, false);
            SearchOutcome compact = Run(SearchKind::Compact, grid, false);
            ASSERT_EQ(compact.solved, plain.solved);
            ASSERT_EQ(compact.index, plain.index);
            ASSERT_EQ(compact.entries, plain.entries);
            ASSERT_EQ(compact.ends, plain.ends);
            ASSERT_EQ(compact.announcements, plain.announcements);
            ASSERT_FALSE(compact.budgetReached);
            ASSERT_LE(compact.branches, plain.branches) << "the compact search stops at the chosen walk";
            ++compared;
            solved += plain.solved ? 1 : 0;
        }
    }
    // The states must cover both outcomes well, or the comparison proves little.
    EXPECT_GT(solved, compared / 5);
    EXPECT_LT(solved, compared * 4 / 5);
}

TEST_F(SearchesAgree, FullAndPlainLineForLineWithAndWithoutTheBudget) {
    CaptureDebugLines();
    std::mt19937 random(7031);
    int budgetsReached = 0;
    for (int width = 2; width <= 5; ++width) {
        const double minOccupancy = width < 5 ? 0.0 : 0.3;
        for (int state = 0; state < 300; ++state) {
            const GridState grid = RandomState(random, width, minOccupancy, 0.6, state);
            // Every third state gets a budget small enough to be reached now and then.
            search->branchBudget = state % 3 == 0 ? std::uniform_int_distribution<int>(0, 40)(random)
                                                  : PathSearchRequest::kDefaultBranchBudget;
            SCOPED_TRACE(Describe(grid) + ", budget " + std::to_string(search->branchBudget));
            Load(grid);
            const SearchOutcome plain = Run(SearchKind::Plain, grid, true);
            const SearchOutcome full = Run(SearchKind::Full, grid, true);
            ASSERT_EQ(full, plain);
            budgetsReached += plain.budgetReached ? 1 : 0;
        }
    }
    EXPECT_GT(budgetsReached, 20) << "the budget's lines and fallback must be compared too";
}

TEST_F(SearchesAgree, AllThreeOnOpenGridsCornerToCorner) {
    for (int width = 2; width <= 4; ++width) {
        const GridState grid{width, {}, 0, width * width - 1};
        SCOPED_TRACE(Describe(grid));
        Load(grid);
        SearchOutcome plain = Run(SearchKind::Plain, grid, false);
        SearchOutcome full = Run(SearchKind::Full, grid, false);
        SearchOutcome compact = Run(SearchKind::Compact, grid, false);
        EXPECT_EQ(full, plain);
        // Only the compact search stops early, so only its branch count differs.
        EXPECT_LT(compact.branches, plain.branches);
        compact.branches = plain.branches;
        EXPECT_EQ(compact, plain);
    }
}

TEST_F(SearchesAgree, OpenFiveByFiveCornerToCornerStopsAfter131Branches) {
    // The whole enumeration lists 40,440 finished walks; this walk is the fifth of them, and the
    // compact search stops as soon as it is created.
    BuildGrid(5);
    const GridState grid{5, {}, 0, 24};
    const SearchOutcome compact = Run(SearchKind::Compact, grid, true);
    EXPECT_EQ(compact.branches, 131);
    EXPECT_EQ(compact.index, 4);
    ASSERT_EQ(compact.entries.size(), 5u) << "nothing past the chosen walk is listed";
    EXPECT_EQ(compact.entries.back(), (std::vector<int>{0, 5, 10, 15, 20, 21, 22, 23, 24}));

    const SearchOutcome full = Run(SearchKind::Full, grid, true);
    EXPECT_EQ(full.entries.size(), 40440u);
    EXPECT_EQ(full.index, 4);
    EXPECT_EQ(full.entries[4], compact.entries.back());
}

}  // namespace
