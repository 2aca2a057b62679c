// Memory made ready ahead: the first search of a grid then grows no store, and finds what a
// search without it finds.
#include <gtest/gtest.h>

#include "puzzle/path_search.h"
#include "puzzle/path_search_graph.h"

namespace {

TEST(PathSearchReserve, TheFirstSearchAfterReservingGrowsNothing) {
    const struct {
        int width, start, destination;
    } table[] = {
        {4, 0, 15},
        {8, 14, 6},      // the worst pair of open 8 x 8, one word a visited set
        {11, 99, 110},   // two words
        {16, 238, 240},  // four words, some 230,000 branches
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.width);
        const PathSearchGraph graph = PathSearchGraph::SquareGrid(row.width);
        PathSearchRequest request;
        request.start = row.start;
        request.destination = row.destination;
        const PathSearchResult expected = PathSearch().Search(graph, request);

        PathSearch search;
        search.Reserve(graph.NodeCount(), request.branchBudget);
        const std::size_t reserved = search.MemoryBytes();
        const PathSearchResult found = search.Search(graph, request);
        EXPECT_EQ(search.MemoryBytes(), reserved);
        EXPECT_EQ(found.walk, expected.walk);
        EXPECT_EQ(found.solvedPathIndex, expected.solvedPathIndex);
        EXPECT_EQ(found.branchesCreated, expected.branchesCreated);
    }
}

TEST(PathSearchReserve, ReservingFollowsTheBudgetNotMore) {
    PathSearch small, large;
    small.Reserve(256, 10'000);
    large.Reserve(256, 100'000);
    EXPECT_GT(large.MemoryBytes(), 5 * small.MemoryBytes());
    // A budget past the largest is read as the largest, here as in the search.
    PathSearch most, past;
    most.Reserve(64, PathSearchRequest::kLargestBranchBudget);
    past.Reserve(64, PathSearchRequest::kLargestBranchBudget + 1'000'000);
    EXPECT_EQ(past.MemoryBytes(), most.MemoryBytes());
}

}  // namespace
