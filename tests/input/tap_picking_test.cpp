/*
 * Plays the board with a scripted finger and follows a touch through the whole chain: the input
 * raises it, the raycast finds a chunk, the drag mover takes it, and the drop decides where it
 * settles and whether the path search runs. EnterGamePlay has to come first, since until then
 * touches pick nothing. A released chunk needs more frames to glide home, so tests run extra time
 * before checking final positions. Socket indices count rows first, index = row + 3 x collumn, so
 * row 2, collumn 1 is socket 5.
 */
#include <gtest/gtest.h>

#include "board/chunk_test_scene.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider.h"

using chunk_test::BoardLayout;
using chunk_test::ExpectNear;
using engine::Vector2;
using engine::Vector3;

namespace {

// Where an eased drag leaves a chunk is close to, not exactly at, the finger.
constexpr float kEased = 1e-3f;

// The board of the chunk tests, played with a finger: 3 x 3, start 0, destination 8, socket 2
// blocked; V (1 x 2) covers 1 and 4, S covers 3. Moving S onto 5 opens 0-3-6-7-8.
class TapPickingTest : public chunk_test::BoardSceneTest {
protected:
    TapPickingTest() {
        CaptureDebugLines();
        LoadBoard(BoardLayout{3, {2}, 0, 8, {{ChunkTYpe::longh2, 1, 0}, {ChunkTYpe::square, 0, 1}}});
        // The chunks come in the order of the layout above.
        v = chunks[0];
        s = chunks[1];
    }

    // Fractions are allowed: (1, 0.5) is the middle of V, between sockets 1 and 4.
    Vector2 Over(float row, float collumn) const { return ScreenPointOver(CellCentre(row, collumn)); }
    // Presses over `from`, moves to `to` over `frames` frames, holds long enough for the chunk
    // to catch up with the finger, then lifts.
    void DragAndDrop(Vector2 from, Vector2 to, int frames = 20) {
        finger.Press(from);
        // Moves in equal steps; the last, with i equal to `frames`, lands exactly on `to`.
        for (int i = 1; i <= frames; ++i) finger.Move(from + (to - from) * (static_cast<float>(i) / frames));
        // The mover closes a sixth of the distance per frame, so 90 frames leave far less than
        // kEased.
        finger.Wait(90);
        Play();
        // Read before the release, because afterwards the chunk glides off to its target. If
        // nothing was picked, the old value stays.
        if (mover->playerChildSideMove) heldAtRelease = mover->playerChildSideMove->transform().position();
        finger.Release();
        Play();
    }
    void Play() {
        while (!finger.done()) RunFrames(1);
    }
    void TapOn(Vector2 at) {
        finger.Tap(at);
        Play();
    }

    engine::ScriptedInput finger{engine::ScriptedInput::Pointer::Touch};
    IceTileChunk* v = nullptr;
    IceTileChunk* s = nullptr;
    // The starting value is far off the board, so a drag that picked nothing fails the position
    // checks.
    Vector3 heldAtRelease{-100.f, -100.f, -100.f};  // where the dragged chunk was when the finger lifted
};

TEST_F(TapPickingTest, BeforePlayTouchesPickNothing) {
    TapOn(Over(0, 1));
    EXPECT_FALSE(Logged("Did Hit"));
    EXPECT_EQ(s->iceTileChunkStateCurrent, IceTileChunkState::Stationary);
}

TEST_F(TapPickingTest, TapOnAChunkHandsItToTheDragMoverAndPicksIt) {
    EnterGamePlay();
    EXPECT_TRUE(picking->raycastAllowed);
    EXPECT_TRUE(input->TouchEnabledOrNot());
    finger.Press(Over(0, 1));
    // One frame must do the whole pick, from the press to the chunk in the mover's hands.
    RunFrames(1);
    EXPECT_TRUE(Logged("Did Hit"));
    EXPECT_EQ(mover->playerChildSideMove.get(), &s->gameObject());
    // The target starts at the chunk's own position, so it does not jump when picked.
    EXPECT_EQ(mover->newPos, s->transform().localPosition());
    EXPECT_EQ(s->iceTileChunkStateCurrent, IceTileChunkState::Searching);
    // The side limits follow the rows, with row 0 at x = -1, and S is one cell wide.
    EXPECT_EQ(mover->maxRightLeft, Vector2(-1.f, 1.f));
    finger.Release();
    Play();
    EXPECT_FALSE(mover->playerChildSideMove);
    EXPECT_EQ(s->iceTileChunkStateCurrent, IceTileChunkState::HeadingToTarget);
}

TEST_F(TapPickingTest, TapsOnWaterOrOnOtherObjectsOfTheLayerPickNothing) {
    auto* rock = engine::SceneObject::Create("Rock");
    // The rock shares the chunks' layer and has a collider, so the ray does hit it; it only lacks
    // a chunk to pick.
    rock->layer = chunk_test::kIceLayer;
    rock->transform().SetPosition(CellCentre(2, 2));
    rock->AddComponent<engine::BoxCollider>();
    int hits = 0;
    raycast->actionOnRaycastHit.Add([&] { ++hits; });
    EnterGamePlay();

    TapOn(Over(2, 1));  // open water
    EXPECT_TRUE(Logged("Did not Hit"));
    EXPECT_EQ(hits, 0);
    TapOn(Over(2, 2));
    EXPECT_TRUE(Logged("Did Hit"));
    // The raycast reports the rock, yet no chunk may change state: a hit alone is not a pick.
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(mover->playerChildSideMove);
    for (IceTileChunk* chunk : chunks) EXPECT_EQ(chunk->iceTileChunkStateCurrent, IceTileChunkState::Stationary);
}

TEST_F(TapPickingTest, TouchesPickOnlyWhilePickingIsAllowed) {
    // Touch and picking are separate switches, and a pick needs both.
    input->TouchEnable();  // touch on, picking still off
    TapOn(Over(0, 1));
    EXPECT_FALSE(Logged("Did Hit"));
    EXPECT_EQ(s->iceTileChunkStateCurrent, IceTileChunkState::Stationary);
    picking->EnableRayCastClick();
    TapOn(Over(0, 1));
    EXPECT_NE(s->iceTileChunkStateCurrent, IceTileChunkState::Stationary);
}

TEST_F(TapPickingTest, DragMovesTheChunkOverFreeCellsWithTheHighlightFollowing) {
    EnterGamePlay();
    finger.Press(Over(0, 1));
    // Ten steps of 0.1 take the finger from collumn 1 to 2, which is socket 6.
    for (int i = 1; i <= 10; ++i) finger.Move(Over(0, 1 + 0.1f * i));  // up onto 6
    finger.Wait(90);
    Play();
    // The claim moves during the drag: 6 is taken and 3 is free again before the finger lifts.
    EXPECT_EQ(ClaimedIndices(*s), (std::vector<int>{6}));
    EXPECT_EQ(ActiveOutline(), static_cast<int>(ChunkTYpe::square));
    ExpectNear(highlight->highlightHolder->transform().position(), CellCentre(0, 2), kEased);
    ExpectNear(s->transform().position(), CellCentre(0, 2), kEased);
    EXPECT_EQ(Socket(3)->GetSocketState(), IceTileSocketState::Empty);
    finger.Release();
    Play();
    EXPECT_EQ(ActiveOutline(), -1);
}

TEST_F(TapPickingTest, DropThatOpensTheWaterSolvesOnceAndThenTouchesPickAndMoveNothing) {
    EnterGamePlay();
    // The straight line crosses socket 4, which V covers. Only the spot of the drop counts, so
    // passing over another chunk is allowed.
    DragAndDrop(Over(0, 1), Over(2, 1));  // S across V onto 5
    RunSeconds(1.0);                      // glide and arrive
    ExpectNear(s->transform().position(), CellCentre(2, 1));
    EXPECT_EQ(ClaimedIndices(*s), (std::vector<int>{5}));
    EXPECT_TRUE(search->pathSolved);
    EXPECT_EQ(solvedCount, 1);
    // Solving switches off picking, touch and dragging, each of them checked here.
    EXPECT_FALSE(picking->raycastAllowed);
    EXPECT_FALSE(input->TouchEnabledOrNot());
    EXPECT_FALSE(mover->rightLeftAllowed);

    const Vector3 vBefore = v->transform().position();
    input->TouchEnable();  // even with touch switched on again
    // Starts at the middle of V, which would be picked if picking were still on.
    DragAndDrop(Over(1, 0.5f), Over(2, 2));
    RunSeconds(1.0);
    EXPECT_EQ(v->iceTileChunkStateCurrent, IceTileChunkState::Stationary);
    // Compared exactly, since V must not have moved at all.
    EXPECT_EQ(v->transform().position(), vBefore);
    EXPECT_EQ(solvedCount, 1);
}

TEST_F(TapPickingTest, DropOntoAnotherChunkReturnsToTheLastValidSpot) {
    EnterGamePlay();
    DragAndDrop(Over(0, 1), Over(1, 1));  // S onto V
    // Shows that S really was over V when released, so the return is due to the drop and not to a
    // drag that never happened.
    ExpectNear(heldAtRelease, CellCentre(1, 1), kEased);
    RunSeconds(1.0);
    ExpectNear(s->transform().position(), CellCentre(0, 1));
    EXPECT_EQ(ClaimedIndices(*s), (std::vector<int>{3}));
    EXPECT_EQ(ClaimedIndices(*v), (std::vector<int>{1, 4}));
    // A refused drop still asks for a path search. It finds none, as 1 and 3 beside the start are
    // covered again.
    EXPECT_TRUE(Logged("PathFindPlease"));
    EXPECT_FALSE(search->pathSolved);
    EXPECT_TRUE(picking->raycastAllowed);
}

TEST_F(TapPickingTest, DropOverABlockedCellReturnsToTheLastValidSpot) {
    EnterGamePlay();
    // One blocked cell is enough to refuse the whole chunk, even though 5 is free.
    DragAndDrop(Over(1, 0.5f), Over(2, 0.5f));  // V onto 2 (blocked) and 5
    ExpectNear(heldAtRelease, ChunkCentre(ChunkTYpe::longh2, 2, 0), kEased);
    RunSeconds(1.0);
    ExpectNear(v->transform().position(), ChunkCentre(ChunkTYpe::longh2, 1, 0));
    EXPECT_EQ(ClaimedIndices(*v), (std::vector<int>{1, 4}));
    EXPECT_EQ(Socket(5)->GetSocketState(), IceTileSocketState::Empty);
}

TEST_F(TapPickingTest, PickAndReleaseInOneFrameLetsGoAtOnce) {
    EnterGamePlay();
    int arrivals = 0;
    s->actionOnTargetPosReach.Add([&] { ++arrivals; });
    finger.Click(Over(0, 1));
    RunFrames(1);
    // The press and the release are both handled in the first frame, so the chunk is already on
    // its way back.
    EXPECT_EQ(s->iceTileChunkStateCurrent, IceTileChunkState::HeadingToTarget);
    EXPECT_FALSE(mover->playerChildSideMove);
    // It never left its place, so it arrives on the very next frame.
    RunFrames(1);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(s->iceTileChunkStateCurrent, IceTileChunkState::Destined);
    // A further second of frames must not start another glide or change the state.
    RunFrames(60);
    EXPECT_EQ(s->iceTileChunkStateCurrent, IceTileChunkState::Destined);
    ExpectNear(s->transform().position(), CellCentre(0, 1), 1e-6f);
}

TEST_F(TapPickingTest, DragLimitsKeepTheChunkOnTheGrid) {
    EnterGamePlay();
    // The offset is in pixels, not cells, and reaches far past row 0, where S already lies.
    DragAndDrop(Over(0, 1), Over(0, 1) + Vector2(-400.f, 0.f));  // far to the left of the grid
    // The target stops at the left limit, so the chunk never leaves its cell.
    EXPECT_NEAR(mover->newPos.x, -1.f, 1e-6f);
    ExpectNear(heldAtRelease, CellCentre(0, 1), kEased);
    RunSeconds(1.0);
    ExpectNear(s->transform().position(), CellCentre(0, 1));
}

}  // namespace
