// Grids of more than 64 sockets, whose visited sets take two or four words: the compact search
// against the whole enumeration, which chooses the first finished walk through the destination.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "board/path_search.h"
#include "board/path_search_graph.h"

namespace {

// The answer the compact search has to give, worked out from the complete list of walks. The
// defaults stand for an unreachable destination: not solved, index -1 and both lists empty, which
// the test compares as strictly as a solved case.
struct Expected {
    bool solved = false;
    int index = -1;
    std::vector<int> walk;
    std::vector<std::vector<int>> finishedUpToChosen;
};

bool Holds(const std::vector<int>& walk, int node) { return std::find(walk.begin(), walk.end(), node) != walk.end(); }

// Goes through the finished walks in list order and settles on the first that holds the
// destination, so index counts the finished walks listed before it. If walks 0 and 1 miss the
// destination and walk 2 passes through it, index is 2 and three walks are kept.
Expected FromWholeEnumeration(const PathEnumerationResult& whole, int destination) {
    Expected expected;
    for (std::size_t i = 0; i < whole.finishedWalks.size(); ++i) {
        const std::vector<int>& walk = whole.finishedWalks[i];
        if (!Holds(walk, destination)) continue;
        expected.solved = true;
        expected.index = static_cast<int>(i);
        // A finished walk may run on past the destination, so it is cut just after it: {0, 1, 2,
        // 5} with destination 2 gives {0, 1, 2}. Holds has already found the node, so the + 1
        // cannot step beyond end().
        expected.walk.assign(walk.begin(), std::find(walk.begin(), walk.end(), destination) + 1);
        // The last walk kept here is the chosen one at full length, even where expected.walk was
        // cut shorter.
        expected.finishedUpToChosen.assign(whole.finishedWalks.begin(), whole.finishedWalks.begin() + i + 1);
        break;
    }
    return expected;
}

TEST(PathSearchWideSets, CompactAgreesWithWholeEnumerationOnRandomGridsOfTwoAndFourWords) {
    constexpr int kWholeBudget = 200'000;
    std::mt19937 random(5);
    // Both objects serve every width in turn, so anything left over from a previous grid would
    // show up as a mismatch.
    PathSearch compact;
    PathSearch whole;
    int compared = 0;
    int solved = 0;
    // These widths give 81, 121, 144 and 256 sockets. Two 64-bit words hold 128, so the first two
    // widths fit in two words and the others need four, with 16 x 16 filling them exactly.
    for (int width : {9, 11, 12, 16}) {
        const int cells = width * width;
        for (int state = 0; state < 60; ++state) {
            // Dense enough that the whole enumeration finishes.
            std::bernoulli_distribution occupied(0.45);
            std::vector<int> blocked;
            for (int i = 0; i < cells; ++i)
                if (occupied(random)) blocked.push_back(i);
            std::uniform_int_distribution<int> cell(0, cells - 1);
            const int start = cell(random);
            const int destination = cell(random);
            // The two ends are drawn from all cells and then freed, so a state is never unsolvable
            // merely because an end is occupied. They may still be the same cell.
            blocked.erase(std::remove_if(blocked.begin(), blocked.end(),
                                         [&](int b) { return b == start || b == destination; }),
                          blocked.end());
            const PathSearchGraph graph = PathSearchGraph::SquareGrid(width, blocked);
            const PathEnumerationResult all = whole.EnumerateAll(graph, start, kWholeBudget);
            // A list cut off by the budget could lack the first walk through the destination, so
            // it cannot serve as the reference.
            if (all.budgetReached) continue;
            SCOPED_TRACE(testing::Message() << width << " x " << width << " state " << state << ", start " << start
                                            << ", destination " << destination);
            const Expected expected = FromWholeEnumeration(all, destination);
            PathSearchRequest request;
            request.start = start;
            request.destination = destination;
            request.keepFinishedWalks = true;
            const PathSearchResult found = compact.Search(graph, request);
            ++compared;
            solved += expected.solved;
            EXPECT_EQ(found.solved, expected.solved);
            EXPECT_EQ(found.solvedPathIndex, expected.index);
            EXPECT_EQ(found.walk, expected.walk);
            EXPECT_EQ(found.finishedWalks, expected.finishedUpToChosen);
            EXPECT_FALSE(found.budgetReached);
            EXPECT_LE(found.branchesCreated, all.branchesCreated);
        }
    }
    // The comparison means something only if many states were both enumerable and solvable.
    EXPECT_GT(compared, 150);
    EXPECT_GT(solved, 40);
}

}  // namespace
