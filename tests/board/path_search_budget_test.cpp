/*
 * Checks the path search at its limits: how many branches it creates, what it does when its branch
 * budget runs out, and how much memory it holds. The first tests run PathSearch directly on a
 * PathSearchGraph; the later ones build a grid of sockets and go through the search component,
 * comparing its plain, full and compact kinds. At the budget, or on a graph too large, the first
 * depth-first walk is the fallback. Nodes are numbered line by line, so in a grid of width 3 front
 * is +3 and right is +1.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "board_grid_fixture.h"
#include "path_search_kind.h"
#include "puzzle/path_search.h"
#include "puzzle/path_search_graph.h"

namespace {

using board_testing::BoardGridTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A walk the boat can row: from start to destination over open, linked, unrepeated nodes.
void ExpectRowableWalk(const PathSearchGraph& graph, const std::vector<int>& walk, int start, int destination) {
    // front() and back() need a non-empty walk. A failed ASSERT leaves only this helper, and the
    // calling test goes on.
    ASSERT_FALSE(walk.empty());
    EXPECT_EQ(walk.front(), start);
    EXPECT_EQ(walk.back(), destination);
    EXPECT_EQ(std::set<int>(walk.begin(), walk.end()).size(), walk.size()) << "a socket is visited twice";
    for (std::size_t i = 0; i < walk.size(); ++i) {
        EXPECT_TRUE(graph.open[walk[i]]) << "node " << walk[i] << " is not open";
        if (i > 0) {
            EXPECT_THAT(graph.links[walk[i - 1]], ::testing::Contains(walk[i])) << "step " << i;
        }
    }
}

TEST(EngineFreePathSearch, SolvesOpenGridsCornerToCornerWithinTheBudget) {
    const struct {
        int width;
        int branches;
    } table[] = {{2, 4}, {4, 48}, {5, 131}, {8, 912}, {16, 39839}};
    PathSearch search;
    for (const auto& row : table) {
        SCOPED_TRACE(row.width);
        const auto graph = PathSearchGraph::SquareGrid(row.width);
        PathSearchRequest request;
        request.destination = row.width * row.width - 1;
        const PathSearchResult result = search.Search(graph, request);
        EXPECT_TRUE(result.solved);
        EXPECT_FALSE(result.budgetReached);
        EXPECT_EQ(result.branchesCreated, row.branches);
        ExpectRowableWalk(graph, result.walk, 0, request.destination);
        EXPECT_TRUE(result.finishedWalks.empty()) << "kept only when asked for";
    }
}

TEST(EngineFreePathSearch, DecidesAFailingSearchWithoutGrowingAnything) {
    // In a 3 x 3 grid, 3 4 5 is the whole middle line between start and destination, while -1 and
    // 9 lie just outside the valid 0 to 8. Zero branches shows the answer came before any walk was
    // grown.
    const struct {
        const char* name;
        std::vector<int> blocked;
        int start, destination;
    } table[] = {
        {"wall across", {3, 4, 5}, 0, 8},
        {"start blocked", {0}, 0, 8},
        {"destination blocked", {8}, 0, 8},
        {"start outside the grid", {}, -1, 8},
        {"destination outside the grid", {}, 0, 9},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        PathSearchRequest request;
        request.start = row.start;
        request.destination = row.destination;
        const PathSearchResult result = PathSearch::Run(PathSearchGraph::SquareGrid(3, row.blocked), request);
        EXPECT_FALSE(result.solved);
        EXPECT_EQ(result.solvedPathIndex, -1);
        EXPECT_TRUE(result.walk.empty());
        EXPECT_EQ(result.branchesCreated, 0);
    }
}

TEST(EngineFreePathSearch, AtTheBudgetTakesTheFirstDepthFirstWalkFrontRightLeftBack) {
    // Open grid: from 0, front leads to 3 and 6; 6 has no front, so right gives 7, then 8. With 7
    // blocked, 6 has no way on, so the walk returns to 3, goes right to 4 and 5, then front to 8;
    // the abandoned 6 is not in the result.
    const struct {
        const char* name;
        std::vector<int> blocked;
        std::vector<int> walk;
    } table[] = {
        // The full search would row 0 3 6 7 4 1 2 5 8.
        {"open", {}, {0, 3, 6, 7, 8}},
        {"backs out of a dead end", {7}, {0, 3, 4, 5, 8}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        PathSearchRequest request;
        request.destination = 8;
        request.branchBudget = 3;
        request.keepFinishedWalks = true;
        const PathSearchResult result = PathSearch::Run(PathSearchGraph::SquareGrid(3, row.blocked), request);
        EXPECT_TRUE(result.budgetReached);
        EXPECT_EQ(result.branchesCreated, 3) << "no branch past the budget";
        EXPECT_TRUE(result.solved);
        EXPECT_EQ(result.solvedPathIndex, 0);
        EXPECT_EQ(result.walk, row.walk);
        EXPECT_THAT(result.finishedWalks, ElementsAre(row.walk));
    }
}

TEST(EngineFreePathSearch, AGraphLargerThanAnyLevelGetsTheFirstDepthFirstWalk) {
    // One cell wider than the largest grid width triggers the fallback without a single branch, so
    // the walk must equal the graph's own depth-first one.
    const auto graph = PathSearchGraph::SquareGrid(PathSearch::kLargestGridWidth + 1);
    PathSearchRequest request;
    request.destination = graph.NodeCount() - 1;
    const PathSearchResult result = PathSearch().Search(graph, request);
    EXPECT_TRUE(result.graphTooLarge);
    EXPECT_TRUE(result.solved);
    EXPECT_EQ(result.branchesCreated, 0);
    EXPECT_EQ(result.walk, graph.FirstDepthFirstWalk(0, request.destination));
    ExpectRowableWalk(graph, result.walk, 0, request.destination);
}

TEST(EngineFreePathSearch, MemoryGrowsWithTheBudgetAndNoFurther) {
    // Per branch, in either store: its record or growth link, list entries, its visited set.
    constexpr std::size_t kBytesPerBranch = 80;
    constexpr std::size_t kRoomAhead = 512 * 1024;
    const auto graph = PathSearchGraph::SquareGrid(16);
    // Budget 1000 allows 1000 * 80 + 524,288 = 604,288 bytes. Even the largest budget here lies
    // below the 230,000 branches of the worst pair, so the compact search must stop at its budget
    // every time.
    for (const int budget : {1000, 30'000, 200'000}) {
        SCOPED_TRACE(budget);
        const std::size_t most = budget * kBytesPerBranch + kRoomAhead;
        // The whole enumeration of open water reaches any budget.
        PathSearch whole;
        EXPECT_TRUE(whole.EnumerateAll(graph, 0, budget).budgetReached);
        EXPECT_LE(whole.MemoryBytes(), most);
        // So does the search of the grid's worst pair, which needs some 230,000 branches.
        PathSearch compact;
        PathSearchRequest request;
        request.start = 238;
        request.destination = 240;
        request.branchBudget = budget;
        EXPECT_TRUE(compact.Search(graph, request).budgetReached);
        EXPECT_LE(compact.MemoryBytes(), most);
    }
}

TEST(PathSearchGraphTest, LinksLikeTheGridMakerAndAnswersReachability) {
    const auto graph = PathSearchGraph::SquareGrid(3, {4, 42, -1});
    ASSERT_EQ(graph.NodeCount(), 9);
    EXPECT_FALSE(graph.open[4]);
    EXPECT_EQ(std::count(graph.open.begin(), graph.open.end(), 0), 1) << "indices outside the grid are ignored";
    // Links are listed front, right, left, back, with kNoLink at an edge. Node 5 ends its line and
    // has no right, yet it still links to 4 although 4 is blocked: links follow the layout, and
    // open says whether a node may be entered.
    EXPECT_THAT(graph.links[0], ElementsAre(3, 1, PathSearchGraph::kNoLink, PathSearchGraph::kNoLink));
    EXPECT_THAT(graph.links[5], ElementsAre(8, PathSearchGraph::kNoLink, 4, 2));
    EXPECT_TRUE(graph.Reaches(0, 8));
    // A node reaches itself without a step; the blocked 4 is not reached. Below, blocking 1 4 7
    // closes the middle column and parts 0 from 8.
    EXPECT_TRUE(graph.Reaches(2, 2));
    EXPECT_FALSE(graph.Reaches(0, 4));
    EXPECT_FALSE(PathSearchGraph::SquareGrid(3, {1, 4, 7}).Reaches(0, 8));
    EXPECT_EQ(PathSearchGraph::SquareGrid(0).NodeCount(), 0);
    EXPECT_TRUE(graph.FirstDepthFirstWalk(0, 4).empty());
}

using board_testing::SearchKind;

// The component, in every search: one warning, the depth-first walk, an announcement.
class PathSearchBudget : public BoardGridTest, public ::testing::WithParamInterface<SearchKind> {
protected:
    void SetUp() override {
        BoardGridTest::SetUp();
        board_testing::UseSearch(*search, GetParam());
    }
};

TEST_P(PathSearchBudget, ASearchAtItsBudgetWarnsOnceAndRowsTheDepthFirstWalk) {
    BuildGrid(3);
    search->branchBudget = 3;
    Search(0, 8);
    EXPECT_TRUE(search->budgetReached());
    EXPECT_LE(search->branchesCreated(), 3);
    ASSERT_TRUE(search->pathSolved);
    EXPECT_EQ(search->solvedPathIndex, 0);
    ASSERT_EQ(search->pathsFound.size(), 1u);
    EXPECT_THAT(ChosenWalk(), ElementsAre(0, 3, 6, 7, 8));
    EXPECT_EQ(search->pathsFound[0]->currentSocket.get(), Socket(8));
    EXPECT_EQ(solvedAnnouncements, 1);
    const auto warnings = LinesOf(engine::LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("from socket 0 to socket 8"));
    EXPECT_THAT(warnings[0], HasSubstr("budget of 3 branches"));

    // The next search within the budget is the full one again.
    search->branchBudget = PathSearchRequest::kDefaultBranchBudget;
    Search(0, 8);
    EXPECT_FALSE(search->budgetReached());
    EXPECT_THAT(ChosenWalk(), ElementsAre(0, 3, 6, 7, 4, 1, 2, 5, 8));
    EXPECT_EQ(LinesOf(engine::LogType::Warning).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EverySearch, PathSearchBudget,
                         ::testing::Values(SearchKind::Plain, SearchKind::Full, SearchKind::Compact),
                         [](const auto& info) { return board_testing::NameOf(info.param); });

using PathSearchFailure = BoardGridTest;
using PathSearchLargeGrid = BoardGridTest;

TEST_F(PathSearchLargeGrid, SolvesAnOpenSixteenBySixteenGridWithinTheBudget) {
    BuildGrid(16);
    Search(0, 255);
    EXPECT_FALSE(search->budgetReached());
    // The same count as the engine-free test expects for width 16, so the component adds no
    // branches of its own.
    EXPECT_EQ(search->branchesCreated(), 39839);
    ASSERT_TRUE(search->pathSolved);
    ExpectRowableWalk(PathSearchGraph::SquareGrid(16), ChosenWalk(), 0, 255);
    // The list stops at the chosen walk: with index n there are n + 1 paths.
    EXPECT_EQ(search->pathsFound.size(), static_cast<std::size_t>(search->solvedPathIndex) + 1);
}

TEST_F(PathSearchFailure, TheFastSearchDecidesByFloodFillWhereTheFullOneRunsIntoItsBudget) {
    BuildGrid(3);
    // With the destination taken, the flood fill answers without a branch, so the budget of 3 is
    // not touched and nothing is warned.
    Occupy({8});
    search->branchBudget = 3;
    Search(0, 8);
    EXPECT_FALSE(search->pathSolved);
    EXPECT_EQ(search->branchesCreated(), 0);
    EXPECT_TRUE(LinesOf(engine::LogType::Warning).empty());

    // The reference search grows branches before it knows there is no way. It hits the budget and
    // warns, and with no walk to fall back on pathsFound stays empty.
    search->useReferenceSearch = true;
    Search(0, 8);
    EXPECT_FALSE(search->pathSolved);
    EXPECT_TRUE(search->budgetReached());
    EXPECT_TRUE(search->pathsFound.empty());
    EXPECT_EQ(solvedAnnouncements, 0);
    EXPECT_EQ(LinesOf(engine::LogType::Warning).size(), 1u);
}

TEST_F(PathSearchFailure, SocketsSharingAGridIndexGetThePlainEnumeration) {
    BuildGrid(3);
    Socket(5)->gridIndex = 1;  // broken content: walks through 1 and 5 look alike
    board_testing::UseSearch(*search, SearchKind::Plain);
    Search(0, 8);
    const auto plainWalk = ChosenWalk();
    const int plainBranches = search->branchesCreated();
    ASSERT_FALSE(plainWalk.empty());
    // With two sockets sharing index 1, both other kinds must match the plain one in walk and in
    // branch count, which shows they took its enumeration.
    for (SearchKind kind : {SearchKind::Full, SearchKind::Compact}) {
        SCOPED_TRACE(board_testing::NameOf(kind));
        board_testing::UseSearch(*search, kind);
        Search(0, 8);
        EXPECT_EQ(ChosenWalk(), plainWalk);
        EXPECT_EQ(search->branchesCreated(), plainBranches);
    }
}

TEST_F(PathSearchFailure, SocketsWhoseGridIndicesLeaveGapsAreNumberedAsFound) {
    BuildGrid(4);
    Occupy({5, 10});
    const auto walksUpToChosen = [&](const auto& rename) {
        std::vector<std::vector<int>> walks;
        // Only walks up to the chosen one are compared; rename maps socket indices back to grid
        // places so that both numberings can be held against each other.
        for (int i = 0; i <= search->solvedPathIndex; ++i) {
            walks.push_back(search->pathsFound.at(i)->pathSocketsIndices);
            for (int& index : walks.back()) index = rename(index);
        }
        return walks;
    };
    board_testing::UseSearch(*search, SearchKind::Plain);
    Search(6, 3);
    ASSERT_TRUE(search->pathSolved);
    const int plainIndex = search->solvedPathIndex;
    const auto plainWalks = walksUpToChosen([](int index) { return index; });
    // Unique grid indices that are not the grid's own places: the sockets cannot be numbered by
    // them, so they are numbered from the start outwards.
    for (int i = 0; i < 16; ++i) Socket(i)->gridIndex = 100 + 3 * i;
    board_testing::UseSearch(*search, SearchKind::Compact);
    Search(6, 3);
    ASSERT_TRUE(search->pathSolved);
    EXPECT_EQ(search->solvedPathIndex, plainIndex);
    // Place 6 was renumbered 118 and place 15 became 145; (118 - 100) / 3 gives 6 back, so the
    // walks compare in the first search's numbering.
    EXPECT_EQ(walksUpToChosen([](int index) { return (index - 100) / 3; }), plainWalks);
}

}  // namespace
