#include <gtest/gtest.h>

#include <cmath>

#include "board/chunk_test_scene.h"

using chunk_test::BoardLayout;
using chunk_test::ExpectNear;
using engine::Vector2;
using engine::Vector3;

namespace {

// 3 x 3, start 0, destination 8, socket 2 blocked. V (1 x 2) covers 1 and 4, S (1 x 1) covers 3,
// so the start is shut in until S moves to 5.
//   6 7 8
//   S V 5
//   0 V #
class ChunkSnappingTest : public chunk_test::BoardSceneTest {
protected:
    ChunkSnappingTest() {
        LoadBoard(BoardLayout{3, {2}, 0, 8, {{ChunkTYpe::longh2, 1, 0}, {ChunkTYpe::square, 0, 1}}});
        v = chunks[0];
        s = chunks[1];
        s->actionOnTargetPosReach.Add([this] { ++arrivals; });
    }

    // Holds the chunk as a pick does and puts it at `pos`, as the drag mover would.
    void HoldAt(IceTileChunk* chunk, Vector3 pos) {
        if (chunk->iceTileChunkStateCurrent != IceTileChunkState::Searching) chunk->GetItClicked();
        chunk->transform().SetPosition(pos);
        RunFrames(1);
    }
    void Release(IceTileChunk* chunk) {
        chunk->GetClickReleased();
        RunFrames(1);
    }
    Vector3 HighlightPosition() const { return highlight->highlightHolder->transform().position(); }

    IceTileChunk* v = nullptr;
    IceTileChunk* s = nullptr;
    int arrivals = 0;
};

TEST_F(ChunkSnappingTest, PlacementClaimsTheSocketsUnderEachChunkAndShowsTheLastOne) {
    EXPECT_EQ(ClaimedIndices(*v), (std::vector<int>{1, 4}));
    EXPECT_EQ(ClaimedIndices(*s), (std::vector<int>{3}));
    EXPECT_EQ(OccupiedIndices(), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(Socket(2)->GetSocketState(), IceTileSocketState::Filled);
    ExpectNear(v->targetPos, ChunkCentre(ChunkTYpe::longh2, 1, 0));
    // The level file names S first (it lies on the farther line), so V takes its place last.
    EXPECT_EQ(ActiveOutline(), static_cast<int>(ChunkTYpe::longh2));
    EXPECT_EQ(HighlightPosition(), ChunkCentre(ChunkTYpe::longh2, 1, 0));
    EXPECT_FALSE(Logged("PathFindPlease"));  // placing runs no search
}

TEST_F(ChunkSnappingTest, HeldChunkMovesItsWholeClaimToTheFreeCellsUnderIt) {
    HoldAt(v, ChunkCentre(ChunkTYpe::longh2, 0, 1));  // over 3 (S) and 6: nothing moves
    EXPECT_EQ(ClaimedIndices(*v), (std::vector<int>{1, 4}));
    Release(v);
    HoldAt(s, CellCentre(2, 1));
    EXPECT_EQ(ClaimedIndices(*s), (std::vector<int>{5}));
    EXPECT_EQ(OccupiedIndices(), (std::vector<int>{1, 4, 5}));
    EXPECT_EQ(s->targetPos, CellCentre(2, 1));
    EXPECT_EQ(ActiveOutline(), static_cast<int>(ChunkTYpe::square));
    EXPECT_EQ(HighlightPosition(), CellCentre(2, 1));
    Release(s);

    HoldAt(v, ChunkCentre(ChunkTYpe::longh2, 0, 1));  // 3 is free now
    EXPECT_EQ(ClaimedIndices(*v), (std::vector<int>{3, 6}));
    EXPECT_EQ(OccupiedIndices(), (std::vector<int>{3, 5, 6}));
    EXPECT_EQ(ActiveOutline(), static_cast<int>(ChunkTYpe::longh2));
}

TEST_F(ChunkSnappingTest, SpotThatIsNotWhollyFreeKeepsTheLastValidSpotAndTheChunkGlidesBackThere) {
    struct Case {
        const char* name;
        Vector3 spot;
    };
    const Case cases[] = {
        {"one cell over another chunk", ChunkCentre(ChunkTYpe::longh2, 0, 0)},      // 0 and 3 (S)
        {"one cell over a blocked socket", ChunkCentre(ChunkTYpe::longh2, 2, 0)},   // 2 (Filled) and 5
        {"half off the grid", ChunkCentre(ChunkTYpe::longh2, 2, 2)},               // 8 and nothing
        {"between the cells", ChunkCentre(ChunkTYpe::longh2, 1.5f, 1)},             // no socket near
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoldAt(v, ChunkCentre(ChunkTYpe::longh2, 1, 1));  // last valid spot: 4 and 7
        const Vector3 valid = ChunkCentre(ChunkTYpe::longh2, 1, 1);
        ASSERT_EQ(ClaimedIndices(*v), (std::vector<int>{4, 7}));
        HoldAt(v, c.spot);
        EXPECT_EQ(ClaimedIndices(*v), (std::vector<int>{4, 7}));
        EXPECT_EQ(OccupiedIndices(), (std::vector<int>{3, 4, 7}));
        ExpectNear(v->targetPos, valid);
        ExpectNear(HighlightPosition(), valid);

        Release(v);
        RunSeconds(2.0);
        ExpectNear(v->transform().position(), valid);
        EXPECT_NE(v->iceTileChunkStateCurrent, IceTileChunkState::HeadingToTarget);
    }
}

TEST_F(ChunkSnappingTest, ReleasedChunkGlidesAtTwoUnitsPerSecondAndArrivesOnce) {
    HoldAt(s, CellCentre(2, 1));
    s->transform().SetPosition(CellCentre(1, 1));  // the finger let go one cell short
    s->GetClickReleased();
    EXPECT_EQ(ActiveOutline(), -1);
    EXPECT_EQ(s->iceTileChunkStateCurrent, IceTileChunkState::HeadingToTarget);
    RunFrames(29);  // one unit at 2 per second takes 30 frames
    EXPECT_EQ(arrivals, 0);
    EXPECT_NEAR(s->transform().position().x, CellCentre(1, 1).x + 29.f / 30.f, 1e-4f);
    RunFrames(1);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(s->transform().position(), CellCentre(2, 1));
    EXPECT_EQ(s->iceTileChunkStateCurrent, IceTileChunkState::Destined);
    EXPECT_FALSE(s->headingToDestination);
    RunSeconds(1.0);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(ChunkSnappingTest, EveryArrivalRunsTheSearchAndAnnouncesEverySuccess) {
    CaptureDebugLines();
    HoldAt(v, ChunkCentre(ChunkTYpe::longh2, 1, 0));  // held without moving
    Release(v);
    EXPECT_TRUE(Logged("PathFindPlease"));
    EXPECT_FALSE(search->pathSolved);
    EXPECT_EQ(solvedCount, 0);

    HoldAt(s, CellCentre(2, 1));
    Release(s);
    RunSeconds(1.5);
    EXPECT_TRUE(search->pathSolved);
    EXPECT_EQ(solvedCount, 1);

    // The water stays open: a second landing searches again and succeeds again.
    HoldAt(v, ChunkCentre(ChunkTYpe::longh2, 1, 0));
    Release(v);
    EXPECT_EQ(solvedCount, 2);
}

TEST_F(ChunkSnappingTest, PreparingTheLevelAgainStillRunsOneSearchPerArrival) {
    for (IceTileChunk* chunk : chunks) chunk->InitialTasks();  // a second menu idle
    HoldAt(s, CellCentre(2, 1));
    Release(s);
    RunSeconds(1.5);
    EXPECT_EQ(solvedCount, 1);
    EXPECT_EQ(ClaimedIndices(*s), (std::vector<int>{5}));
}

TEST_F(ChunkSnappingTest, ChunkWithoutUnitsClaimsNothingAndKeepsAFiniteSpot) {
    auto* bare = engine::SceneObject::Create("Bare")->AddComponent<IceTileChunk>();
    bare->transform().SetPosition(CellCentre(2, 2));
    bare->InitialTasks();
    bare->GetItClicked();
    RunFrames(2);
    EXPECT_TRUE(bare->iceTileSocketsOccupied.empty());
    EXPECT_FALSE(std::isnan(bare->targetPos.x));
    EXPECT_EQ(bare->targetPos, CellCentre(2, 2));
    EXPECT_EQ(Socket(8)->GetSocketState(), IceTileSocketState::Empty);
}

// Each shape on a 5-cell grid may move its centre within the grid and no further.
class ChunkMoveLimitsTest : public chunk_test::BoardSceneTest {};

TEST_F(ChunkMoveLimitsTest, PickSetsTheDragLimitsOfItsShape) {
    LoadBoard(BoardLayout{5, {}, 0, 24,
                          {{ChunkTYpe::square, 0, 1},
                           {ChunkTYpe::wide2, 0, 2},
                           {ChunkTYpe::longh2, 3, 0},
                           {ChunkTYpe::wide3, 1, 4},
                           {ChunkTYpe::long3, 4, 1}}});
    const Vector2 expected[][2] = {
        {{-2.f, 2.f}, {-2.f, 2.f}},    // square
        {{-1.5f, 1.5f}, {-2.f, 2.f}},  // wide2
        {{-2.f, 2.f}, {-1.5f, 1.5f}},  // longh2
        {{-1.f, 1.f}, {-2.f, 2.f}},    // wide3
        {{-2.f, 2.f}, {-1.f, 1.f}},    // long3
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        chunks[i]->GetItClicked();
        EXPECT_EQ(mover->maxRightLeft, expected[i][0]);
        EXPECT_EQ(mover->maxFrontBack, expected[i][1]);
        chunks[i]->GetClickReleased();
    }
    EXPECT_EQ(ChunkTYpeHalfExtent(static_cast<ChunkTYpe>(7)), Vector2(0.f, 0.f));
}

}  // namespace
