/*
 * Runs small grid searches through three kinds of search and holds them to one set of expected
 * walks, indices and announcement counts. The parameterised fixture picks the kind before the test
 * body, which then builds a grid, occupies sockets, searches and reads the outcome from the shared
 * search object. A second suite reuses the fixture under another name, so that log lines and
 * whole-list sizes are checked for the two full enumerations alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board_grid_fixture.h"
#include "path_search_kind.h"

namespace {

using board_testing::BoardGridTest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

using board_testing::SearchKind;

// Every kind of search chooses the same walk and announces it the same way.
class PathSearchOfEveryKind : public BoardGridTest, public ::testing::WithParamInterface<SearchKind> {
protected:
    void SetUp() override {
        BoardGridTest::SetUp();
        board_testing::UseSearch(*search, GetParam());
    }
};

// Sockets are numbered row by row, so on a width of 3 a step changes the index by 1 or 3 and the
// last socket is 8. An unsolved case leaves walk empty.
struct WalkCase {
    const char* name;
    int width;
    std::vector<int> occupied;
    int start, destination;
    bool solved;
    std::vector<int> walk;
};

// Finished means unable to grow, not shortest: on the open 3x3 the walk goes 0 3 6 7 and then
// turns to 4, reaching 8 last. With 4 occupied, 7 can only go on to 8.
TEST_P(PathSearchOfEveryKind, ChoosesTheFirstFinishedWalkThroughTheDestination) {
    const WalkCase table[] = {
        {"2x2", 2, {}, 0, 3, true, {0, 2, 3}},
        {"3x3 open, every socket although 0 1 2 5 8 is shorter", 3, {}, 0, 8, true, {0, 3, 6, 7, 4, 1, 2, 5, 8}},
        {"3x3 centre occupied", 3, {4}, 0, 8, true, {0, 3, 6, 7, 8}},
        {"3x3 middle column occupied", 3, {1, 4, 7}, 0, 8, false, {}},
        {"start equals destination", 3, {}, 4, 4, true, {4}},
        {"start occupied", 3, {0}, 0, 8, false, {}},
        {"destination occupied", 3, {8}, 0, 8, false, {}},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        // The rows rely on a newly built grid having no occupied sockets: the fourth occupies 4
        // and the fifth starts there.
        BuildGrid(c.width);
        Occupy(c.occupied);
        const int announcedBefore = solvedAnnouncements;
        Search(c.start, c.destination);
        EXPECT_EQ(search->pathSolved, c.solved);
        EXPECT_EQ(ChosenWalk(), c.walk);
        EXPECT_EQ(solvedAnnouncements - announcedBefore, c.solved ? 1 : 0);
        if (!c.solved) {
            EXPECT_EQ(search->solvedPathIndex, -1);
        }
    }
}

TEST_P(PathSearchOfEveryKind, EverySuccessfulSearchAnnouncesItself) {
    BuildGrid(3);
    Search(0, 8);
    Occupy({4});
    Search(0, 8);
    EXPECT_EQ(solvedAnnouncements, 2);
    // Sockets 1 and 3 are the only neighbours of corner 0, so no walk can leave it and the count
    // stays at 2.
    Occupy({3, 1});
    Search(0, 8);
    EXPECT_EQ(solvedAnnouncements, 2);
    EXPECT_FALSE(search->pathSolved);
}

// The whole walk is 0 2 3 1. Cutting it at destination 3 drops 1 from the list, while
// currentSocket still names 1 and lastSocket the 3 before it.
TEST_P(PathSearchOfEveryKind, TheChosenBranchKeepsItsWholeWalksEnds) {
    BuildGrid(2);
    Search(0, 3);
    ASSERT_EQ(search->solvedPathIndex, 0);
    const PathFoundClass& chosen = *search->pathsFound[0];
    // Only the index list is cut; the branch still ends where its walk ended.
    EXPECT_THAT(chosen.pathSocketsIndices, ElementsAre(0, 2, 3));
    EXPECT_EQ(chosen.currentSocket.get(), Socket(1));
    EXPECT_EQ(chosen.lastSocket.get(), Socket(3));
    EXPECT_EQ(chosen.pathFindingSystemOnGridTamrik.get(), search);
}

TEST_P(PathSearchOfEveryKind, ASearchWithoutSocketsWarnsAndFails) {
    BuildGrid(2);
    search->socketStart = Socket(0);
    search->socketDestination = nullptr;
    search->PathFindPlease();
    EXPECT_FALSE(search->pathSolved);
    EXPECT_EQ(search->solvedPathIndex, -1);
    EXPECT_EQ(solvedAnnouncements, 0);
    ASSERT_EQ(LinesOf(engine::LogType::Warning).size(), 1u);
    EXPECT_NE(LinesOf(engine::LogType::Warning)[0].find("no start or destination"), std::string::npos);
}

// A new search may reuse the last one's branches, but never one someone still holds.
TEST_P(PathSearchOfEveryKind, ABranchHeldFromTheLastSearchKeepsItsWalkThroughTheNext) {
    BuildGrid(3);
    Search(0, 8);
    ASSERT_TRUE(search->pathSolved);
    // The second shared_ptr keeps the branch alive past the next search; the copied list below
    // reveals a change made to it in place.
    const std::shared_ptr<PathFoundClass> held = search->pathsFound[search->solvedPathIndex];
    const std::vector<int> walk = held->pathSocketsIndices;
    // This closes off 0 but leaves 2 a way to 6, for instance through 5, 4 and 7, so the next
    // search does build walks.
    Occupy({1, 3});
    Search(2, 6);
    EXPECT_EQ(held->pathSocketsIndices, walk);
    for (const auto& branch : search->pathsFound) {
        EXPECT_NE(branch, held);
        EXPECT_EQ(branch->pathSocketsIndices.front(), 2) << "every walk of the new search starts at its start";
    }
    EXPECT_TRUE(search->pathSolved);
}

INSTANTIATE_TEST_SUITE_P(EverySearch, PathSearchOfEveryKind,
                         ::testing::Values(SearchKind::Plain, SearchKind::Full, SearchKind::Compact),
                         [](const auto& info) { return board_testing::NameOf(info.param); });

// The lines of the whole enumeration, one branch object at a time and on compact memory alike.
using PathSearchEnumeration = PathSearchOfEveryKind;

TEST_P(PathSearchEnumeration, LogsTheGrowthOfEveryBranchPassByPassWhenDebugLinesAreWanted) {
    CaptureDebugLines();  // wanting the lines is enough to run the full enumeration
    BuildGrid(2);
    Search(0, 3);
    EXPECT_THAT(DebugLines(), ElementsAreArray<std::string>({
                                  // the root
                                  "NewBranchFront0", "NewBranchRight1",
                                  // pass 1: [0 2] grows, [0 1] is skipped, [0 2 3] grows in the same pass
                                  "NewBranchRight0", "FoundBranches True", "NewBranchBack0", "FoundBranches True",
                                  // pass 2: [0 1] grows to [0 1 3], which grows to [0 1 3 2]
                                  "NewBranchFront0", "FoundBranches True", "NewBranchLeft0", "FoundBranches True",
                                  // pass 3: nothing grows
                                  "FoundBranches False", "FoundBranches False",
                                  // one evaluation per run of the step
                                  "Solced", "Solced", "Solced", "Solced", "PathFindPlease",
                              }));
    ASSERT_EQ(search->pathsFound.size(), 2u);
    EXPECT_THAT(search->pathsFound[0]->pathSocketsIndices, ElementsAre(0, 2, 3));
    EXPECT_THAT(search->pathsFound[1]->pathSocketsIndices, ElementsAre(0, 1, 3, 2));
    // The two root branches, then 0 2 3, 0 2 3 1, 0 1 3 and 0 1 3 2 make six; the four that grew
    // longer count although they are no longer listed.
    EXPECT_EQ(search->branchesCreated(), 6) << "six copies of the root and its descendants";
}

TEST_P(PathSearchEnumeration, OpenThreeByThreeEndsWithTwentyFinishedWalksAfterNinePasses) {
    CaptureDebugLines();
    BuildGrid(3);
    Search(0, 8);
    // Walks that dead-end away from the destination count as finished too, such as 0 3 4 5 2 1,
    // which never meets 8.
    EXPECT_EQ(search->pathsFound.size(), 20u);
    const auto lines = DebugLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Solced"), 10) << "9 passes evaluate 10 times";
    EXPECT_EQ(search->solvedPathIndex, 0);
}

TEST_P(PathSearchEnumeration, AnOccupiedStartSearchesNothing) {
    CaptureDebugLines();
    BuildGrid(3);
    Occupy({0});
    Search(0, 8);
    EXPECT_TRUE(search->pathsFound.empty());
    EXPECT_EQ(search->branchesCreated(), 0);
    EXPECT_THAT(DebugLines(), ElementsAre("PathFindPlease"));
}

TEST_P(PathSearchEnumeration, StartEqualToDestinationIsCutToTheStartAfterTheFullEnumeration) {
    CaptureDebugLines();
    BuildGrid(2);
    Search(0, 0);
    ASSERT_EQ(search->pathsFound.size(), 2u) << "both finished walks stay listed";
    EXPECT_EQ(search->solvedPathIndex, 0);
    // The destination is already the first socket, so the cut leaves 0 alone. The other listed
    // walk stays uncut and brings no second announcement.
    EXPECT_THAT(search->pathsFound[0]->pathSocketsIndices, ElementsAre(0));
    EXPECT_EQ(solvedAnnouncements, 1);
}

// Compact is left out because it stops at the chosen walk, while these tests count the whole list
// of finished walks.
INSTANTIATE_TEST_SUITE_P(BothEnumerations, PathSearchEnumeration,
                         ::testing::Values(SearchKind::Plain, SearchKind::Full),
                         [](const auto& info) { return board_testing::NameOf(info.param); });

}  // namespace
