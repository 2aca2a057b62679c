// The compact search with long stretches of its passes shared out among threads: whatever the
// rounds and parts, and however the grid is numbered, every outcome must be that of one thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "board/path_search.h"
#include "board/path_search_compact.h"
#include "board/path_search_graph.h"
#include "engine/core/worker_team.h"

namespace {

template <int kWords>
struct Searched {
    typename PathSearchCompact<kWords>::Outcome outcome;
    std::vector<int> chosen;
    std::vector<std::vector<int>> finished;
};

template <int kWords>
Searched<kWords> SearchOnce(PathSearchCompact<kWords>& compact, const PathSearchGraph& graph, int start,
                            int destination, int budget, const typename PathSearchCompact<kWords>::Sharing& sharing) {
    Searched<kWords> searched;
    searched.outcome = compact.Run(graph, start, destination, budget, sharing);
    if (searched.outcome.chosen) {
        compact.ChosenWalk(searched.chosen);
        compact.FinishedWalks(searched.finished);
    }
    return searched;
}

// Random states of grids `width` wide, each searched on one thread and then shared out in rounds
// of several sizes, some so small that nearly every growth of a pass lies on a part's border.
template <int kWords>
int CompareOnRandomGrids(int width, unsigned seed, bool numberedAtRandom) {
    std::mt19937 random(seed);
    engine::WorkerTeam team(3);
    PathSearchCompact<kWords> alone;
    PathSearchCompact<kWords> shared;
    const int cells = width * width;
    int chosen = 0;
    for (int state = 0; state < 12; ++state) {
        std::bernoulli_distribution occupied(state % 3 == 0 ? 0.0 : 0.2);
        std::vector<int> blocked;
        for (int i = 0; i < cells; ++i)
            if (occupied(random)) blocked.push_back(i);
        PathSearchGraph graph = PathSearchGraph::SquareGrid(width, blocked);
        std::vector<int> names(static_cast<std::size_t>(cells));
        std::iota(names.begin(), names.end(), 0);
        if (numberedAtRandom) {
            std::shuffle(names.begin(), names.end(), random);
            graph = graph.Renumbered(names);
        }
        std::uniform_int_distribution<int> cell(0, cells - 1);
        const int start = names[static_cast<std::size_t>(cell(random))];
        const int destination = names[static_cast<std::size_t>(cell(random))];
        // Some budgets end searches in the middle of the stretches a round would take.
        const int budget = state % 4 == 1 ? 3'000 : 40'000;
        SCOPED_TRACE(testing::Message() << width << " x " << width << " state " << state << ", start " << start
                                        << ", destination " << destination << ", budget " << budget);
        const Searched<kWords> expected = SearchOnce(alone, graph, start, destination, budget, {});
        chosen += expected.outcome.chosen;
        for (const auto& [round, part] : {std::pair{40, 3}, std::pair{1000, 64}, std::pair{8192, 512}}) {
            SCOPED_TRACE(testing::Message() << "rounds of " << round << ", parts of " << part);
            const Searched<kWords> found = SearchOnce(shared, graph, start, destination, budget, {&team, round, part});
            EXPECT_EQ(found.outcome.chosen, expected.outcome.chosen);
            EXPECT_EQ(found.outcome.finishedBeforeChosen, expected.outcome.finishedBeforeChosen);
            EXPECT_EQ(found.outcome.copies, expected.outcome.copies);
            EXPECT_EQ(found.outcome.budgetReached, expected.outcome.budgetReached);
            EXPECT_EQ(found.chosen, expected.chosen);
            EXPECT_EQ(found.finished, expected.finished);
        }
    }
    return chosen;
}

TEST(PathSearchShared, RoundsOfAnySizeGiveTheOutcomesOfOneThread) {
    int chosen = 0;
    chosen += CompareOnRandomGrids<2>(10, 3, false);
    chosen += CompareOnRandomGrids<4>(14, 4, false);
    chosen += CompareOnRandomGrids<4>(16, 5, false);
    // Random numbering takes the general link tests instead of the windowed ones.
    chosen += CompareOnRandomGrids<2>(11, 6, true);
    chosen += CompareOnRandomGrids<4>(13, 7, true);
    EXPECT_GT(chosen, 20);
}

// The search as the game runs it, on four threads with the default rounds, on the open grid's
// costliest start and destination of its size.
TEST(PathSearchShared, TheWorstPairOfAnOpenFourteenGridIsChosenAlikeOnFourThreads) {
    const PathSearchGraph graph = PathSearchGraph::SquareGrid(14);
    PathSearchRequest request;
    request.start = 26;
    request.destination = 12;
    request.keepFinishedWalks = true;
    request.threads = 1;
    PathSearch alone;
    const PathSearchResult expected = alone.Search(graph, request);
    request.threads = 4;
    PathSearch shared;
    const PathSearchResult found = shared.Search(graph, request);
    ASSERT_TRUE(expected.solved);
    EXPECT_EQ(expected.branchesCreated, 252'763);
    EXPECT_EQ(found.solved, expected.solved);
    EXPECT_EQ(found.solvedPathIndex, expected.solvedPathIndex);
    EXPECT_EQ(found.branchesCreated, expected.branchesCreated);
    EXPECT_EQ(found.walk, expected.walk);
    EXPECT_EQ(found.finishedWalks, expected.finishedWalks);
}

}  // namespace
