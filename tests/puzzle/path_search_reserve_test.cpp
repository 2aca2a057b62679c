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

TEST(PathSearchReserve, ALongSearchHandsBackWhatItGrewAndTheNextFindsTheSame) {
    const PathSearchGraph wide = PathSearchGraph::SquareGrid(16), small = PathSearchGraph::SquareGrid(4);
    PathSearchRequest longOne;
    longOne.start = 238;
    longOne.destination = 240;  // some 230,000 branches
    PathSearchRequest shortOne;
    shortOne.destination = 15;
    PathSearch kept;
    kept.Reserve(wide.NodeCount(), PathSearch::kKeptBranches);
    const std::size_t before = kept.MemoryBytes();
    PathSearch whole;
    whole.Reserve(wide.NodeCount(), 230'000);

    const PathSearchResult first = kept.Search(wide, longOne);
    ASSERT_TRUE(first.solved);
    EXPECT_GT(first.branchesCreated, 10 * PathSearch::kKeptBranches);
    EXPECT_LE(kept.MemoryBytes(), before + before / 4) << "the growth past what is kept went back";
    EXPECT_LT(kept.MemoryBytes(), whole.MemoryBytes() / 10);

    // The memory that stayed serves the next searches, long or short, as fresh memory would.
    for (const auto& [graph, request] : {std::pair{&small, shortOne}, std::pair{&wide, longOne}}) {
        const PathSearchResult again = kept.Search(*graph, request);
        const PathSearchResult fresh = PathSearch().Search(*graph, request);
        EXPECT_EQ(again.walk, fresh.walk);
        EXPECT_EQ(again.solvedPathIndex, fresh.solvedPathIndex);
        EXPECT_EQ(again.branchesCreated, fresh.branchesCreated);
    }
    // The whole enumeration, for the debug lines, keeps nothing either.
    PathSearch enumerating;
    enumerating.EnumerateAll(PathSearchGraph::SquareGrid(5), 0, PathSearchRequest::kDefaultBranchBudget);
    EXPECT_EQ(enumerating.MemoryBytes(), PathSearch().MemoryBytes());
}

}  // namespace
