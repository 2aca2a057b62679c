// Grids of more than 64 sockets, whose visited sets take two or four words: the compact search
// against the whole enumeration, which chooses the first finished walk through the destination,
// and against itself on the same grid numbered at random.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "puzzle/path_search.h"
#include "puzzle/path_search_graph.h"

namespace {

// What the compact search should report, worked out from the list of all finished walks. The
// defaults stand for no walk reaching the destination.
struct Expected {
    bool solved = false;
    int index = -1;
    std::vector<int> walk;
    std::vector<std::vector<int>> finishedUpToChosen;
};

// Each of `cells` cells blocked with the given chance.
std::vector<int> RandomlyBlocked(int cells, double chance, std::mt19937& random) {
    // One draw for each cell, in index order, so the result is sorted and free of duplicates, and
    // the generator advances the same way for the same seed.
    std::bernoulli_distribution occupied(chance);
    std::vector<int> blocked;
    for (int i = 0; i < cells; ++i)
        if (occupied(random)) blocked.push_back(i);
    return blocked;
}

bool Holds(const std::vector<int>& walk, int node) { return std::find(walk.begin(), walk.end(), node) != walk.end(); }

// Takes the first finished walk that passes through the destination, in the order the enumeration
// lists them. That order matters, since the index is compared as well as the walk.
Expected FromWholeEnumeration(const PathEnumerationResult& whole, int destination) {
    Expected expected;
    for (std::size_t i = 0; i < whole.finishedWalks.size(); ++i) {
        const std::vector<int>& walk = whole.finishedWalks[i];
        if (!Holds(walk, destination)) continue;
        expected.solved = true;
        expected.index = static_cast<int>(i);
        // The walk is cut just after the destination: 3, 4, 5, 6 with destination 5 becomes 3, 4,
        // 5. Holds has already found the node, so the + 1 cannot step past the end.
        expected.walk.assign(walk.begin(), std::find(walk.begin(), walk.end(), destination) + 1);
        // Up to and including the chosen walk, uncut, hence i + 1.
        expected.finishedUpToChosen.assign(whole.finishedWalks.begin(), whole.finishedWalks.begin() + i + 1);
        break;
    }
    return expected;
}

TEST(PathSearchWideSets, CompactAgreesWithWholeEnumerationOnRandomGridsOfTwoAndFourWords) {
    constexpr int kWholeBudget = 200'000;
    std::mt19937 random(5);
    PathSearch compact;
    PathSearch whole;
    int compared = 0;
    int solved = 0;
    // 81, 121, 144 and 256 cells: all past the 64 that one word holds.
    for (int width : {9, 11, 12, 16}) {
        const int cells = width * width;
        for (int state = 0; state < 60; ++state) {
            // Dense enough that the whole enumeration finishes.
            std::vector<int> blocked = RandomlyBlocked(cells, 0.45, random);
            std::uniform_int_distribution<int> cell(0, cells - 1);
            const int start = cell(random);
            const int destination = cell(random);
            // Start and destination are drawn from all cells and may hit blocked ones, so both are
            // opened before the grid is built.
            blocked.erase(std::remove_if(blocked.begin(), blocked.end(),
                                         [&](int b) { return b == start || b == destination; }),
                          blocked.end());
            const PathSearchGraph graph = PathSearchGraph::SquareGrid(width, blocked);
            const PathEnumerationResult all = whole.EnumerateAll(graph, start, kWholeBudget);
            // An enumeration cut short may lack the very walk to compare with, so such a state is
            // left out and not counted.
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
            // The compact search may stop at the chosen walk, while the enumeration goes on to the
            // end; it can therefore create fewer branches but not more.
            EXPECT_LE(found.branchesCreated, all.branchesCreated);
        }
    }
    // The comparison means something only if many states were both enumerable and solvable.
    EXPECT_GT(compared, 150);
    EXPECT_GT(solved, 40);
}

// A grid numbered row by row lets each growth test a link with one read of a word-sized window;
// numbered at random it cannot, and the search tests links word by word. Both must agree.
TEST(PathSearchWideSets, NumberingTheGridAtRandomChangesNoOutcome) {
    std::mt19937 random(11);
    PathSearch rowByRow;
    PathSearch renamed;
    int solved = 0;
    for (int width : {9, 12, 16}) {
        const int cells = width * width;
        for (int state = 0; state < 40; ++state) {
            // Start and destination may be among the blocked cells here. That does no harm to the
            // comparison, because both searches get the same state.
            const std::vector<int> blocked = RandomlyBlocked(cells, 0.3, random);
            std::uniform_int_distribution<int> cell(0, cells - 1);
            PathSearchRequest request;
            request.start = cell(random);
            request.destination = cell(random);
            request.keepFinishedWalks = true;
            request.branchBudget = 300'000;
            const PathSearchGraph graph = PathSearchGraph::SquareGrid(width, blocked);
            std::vector<int> names(cells);
            for (int i = 0; i < cells; ++i) names[i] = i;
            // names[i] is the new number of grid cell i. The shuffle keeps it a permutation, which
            // the way back below relies on.
            std::shuffle(names.begin(), names.end(), random);
            SCOPED_TRACE(testing::Message() << width << " x " << width << " state " << state);
            const PathSearchResult expected = rowByRow.Search(graph, request);
            PathSearchRequest renamedRequest = request;
            renamedRequest.start = names[request.start];
            renamedRequest.destination = names[request.destination];
            PathSearchResult found = renamed.Search(graph.Renumbered(names), renamedRequest);
            // Named back by grid index.
            std::vector<int> gridIndexOf(cells);
            // The inverse of names: if cell 5 was renamed 12, then gridIndexOf[12] is 5.
            for (int i = 0; i < cells; ++i) gridIndexOf[names[i]] = i;
            const auto back = [&](std::vector<int>& walk) {
                for (int& node : walk) node = gridIndexOf[node];
            };
            back(found.walk);
            for (std::vector<int>& walk : found.finishedWalks) back(walk);
            // Counts just the states solved within the budget, though states that ran out of it
            // are still compared below.
            solved += expected.solved && !expected.budgetReached;
            EXPECT_EQ(found.solved, expected.solved);
            EXPECT_EQ(found.solvedPathIndex, expected.solvedPathIndex);
            // Equal branch counts, and the finished walks in the same order, show that the order
            // of growth does not hang on how nodes are numbered.
            EXPECT_EQ(found.branchesCreated, expected.branchesCreated);
            EXPECT_EQ(found.budgetReached, expected.budgetReached);
            EXPECT_EQ(found.walk, expected.walk);
            EXPECT_EQ(found.finishedWalks, expected.finishedWalks);
        }
    }
    EXPECT_GT(solved, 40);
}

}  // namespace
