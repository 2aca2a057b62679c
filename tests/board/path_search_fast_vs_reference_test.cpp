#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "board_grid_fixture.h"

namespace {

using board_testing::BoardGridTest;

// What the two searches must agree on.
struct SearchOutcome {
    bool solved = false;
    int index = -1;
    std::vector<std::vector<int>> entries;  // pathsFound 0 .. solvedPathIndex
    std::vector<std::pair<int, int>> ends;  // lastSocket, currentSocket of those entries
    int announcements = 0;
    bool operator==(const SearchOutcome&) const = default;
};

class FastAgainstReference : public BoardGridTest {
protected:
    SearchOutcome Run(bool reference, int start, int destination) {
        search->useReferenceSearch = reference;
        const int before = solvedAnnouncements;
        Search(start, destination);
        SearchOutcome out;
        out.solved = search->pathSolved;
        out.index = search->solvedPathIndex;
        out.announcements = solvedAnnouncements - before;
        for (int i = 0; i <= search->solvedPathIndex; ++i) {
            const PathFoundClass& b = *search->pathsFound.at(i);
            out.entries.push_back(b.pathSocketsIndices);
            out.ends.emplace_back(b.lastSocket ? b.lastSocket->gridIndex : -1, b.currentSocket->gridIndex);
        }
        return out;
    }

    static std::string Describe(int width, const std::vector<int>& occupied, int start, int destination) {
        std::ostringstream s;
        s << width << " x " << width << ", start " << start << ", destination " << destination << ", occupied";
        for (int i : occupied) s << ' ' << i;
        return s.str();
    }
};

TEST_F(FastAgainstReference, AgreeOnThousandsOfRandomGridStates) {
    std::mt19937 random(20240611);
    int compared = 0, solved = 0;
    for (int width = 2; width <= 5; ++width) {
        BuildGrid(width);
        const int cells = width * width;
        std::uniform_int_distribution<int> cell(0, cells - 1);
        // Mostly open water on small grids; on 5 x 5 the full enumeration of open water is slow.
        std::uniform_real_distribution<double> occupancy(width < 5 ? 0.0 : 0.3, 0.6);
        for (int state = 0; state < 1000; ++state) {
            EmptyAll();
            std::vector<int> occupied;
            const double p = occupancy(random);
            for (int i = 0; i < cells; ++i)
                if (std::bernoulli_distribution(p)(random)) occupied.push_back(i);
            Occupy(occupied);
            const int start = cell(random);
            const int destination = state % 10 == 0 ? start : cell(random);
            SCOPED_TRACE(Describe(width, occupied, start, destination));
            const SearchOutcome reference = Run(true, start, destination);
            const SearchOutcome fast = Run(false, start, destination);
            ASSERT_EQ(fast.solved, reference.solved);
            ASSERT_EQ(fast.index, reference.index);
            ASSERT_EQ(fast.entries, reference.entries);
            ASSERT_EQ(fast.ends, reference.ends);
            ASSERT_EQ(fast.announcements, reference.announcements);
            ASSERT_FALSE(search->budgetReached());
            ++compared;
            solved += reference.solved ? 1 : 0;
        }
    }
    // The states must cover both outcomes well, or the comparison proves little.
    EXPECT_GT(solved, compared / 5);
    EXPECT_LT(solved, compared * 4 / 5);
}

TEST_F(FastAgainstReference, AgreeOnOpenGridsCornerToCorner) {
    for (int width = 2; width <= 4; ++width) {
        BuildGrid(width);
        const int far = width * width - 1;
        SCOPED_TRACE(Describe(width, {}, 0, far));
        EXPECT_EQ(Run(false, 0, far), Run(true, 0, far));
    }
}

TEST_F(FastAgainstReference, OpenFiveByFiveCornerToCornerStopsAfter131Branches) {
    // The full enumeration (40,440 finished walks, half a minute in a debug build) lists this
    // walk fifth among them; the compact search stops as soon as it is created.
    BuildGrid(5);
    const SearchOutcome fast = Run(false, 0, 24);
    EXPECT_EQ(search->branchesCreated(), 131);
    EXPECT_EQ(fast.index, 4);
    ASSERT_EQ(fast.entries.size(), 5u);
    EXPECT_EQ(fast.entries.back(), (std::vector<int>{0, 5, 10, 15, 20, 21, 22, 23, 24}));
}

}  // namespace
