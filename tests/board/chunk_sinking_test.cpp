/*
 * Follows a picked chunk's body through sinking, release, arrival and rising, by stepping frames
 * of 1/60 s and reading the state, the sink value and the body height. sinkVal runs from 0 (level)
 * to 1 (fully down) and back; the sink maps it linearly to a depth of 0.15, while the rise goes
 * through curveRaise. SinkAndDropInPlace brings the chunk to the start of its rise for the tests
 * that begin there.
 */
#include <gtest/gtest.h>

#include "board/chunk_test_scene.h"

using chunk_test::BoardLayout;

namespace {

// One square chunk on an open 3 x 3 grid, with a rise curve that differs from the linear sink
// (twice as deep at the start) so the two are told apart.
class ChunkSinkingTest : public chunk_test::BoardSceneTest {
protected:
    // LoadBoard runs the first frame, so the chunk has taken its place before the curve is swapped
    // and arrivals are counted.
    ChunkSinkingTest() {
        LoadBoard(BoardLayout{3, {}, 0, 8, {{ChunkTYpe::square, 1, 1}}});
        chunk = chunks[0];
        chunk->curveRaise = engine::AnimationCurve::Linear(0.f, -2.f, 1.f, 0.f);
        chunk->actionOnTargetPosReach.Add([this] { ++arrivals; });
    }
    float BodyHeight() const { return chunk->chunkObj->transform().localPosition().y; }
    // Picked, fully sunk, and released where it was: it arrives on the next tick.
    void SinkAndDropInPlace() {
        // The sink takes 10 frames (1/6 s); the eleventh makes sure that rounding in the summed
        // frame times cannot leave it just short of 1.
        chunk->GetItClicked();
        RunFrames(11);
        chunk->GetClickReleased();
        RunFrames(1);
    }

    IceTileChunk* chunk = nullptr;
    int arrivals = 0;
};

TEST_F(ChunkSinkingTest, HeldChunkSinksLinearlyAndIsFullySunkAfterASixthOfASecond) {
    chunk->GetItClicked();
    EXPECT_EQ(chunk->iceTileChunkStateCurrent, IceTileChunkState::Searching);
    EXPECT_TRUE(chunk->sinking);
    RunFrames(9);  // 9/60 s of 1/6 s
    EXPECT_NEAR(chunk->sinkVal, 0.9f, 1e-4f);
    EXPECT_NEAR(BodyHeight(), -0.15f * 0.9f, 1e-5f);
    EXPECT_TRUE(chunk->sinking);
    // Eleven frames in all, one more than the sink needs, so the value must have been clamped to
    // exactly 1.
    RunFrames(2);
    EXPECT_EQ(chunk->sinkVal, 1.f);
    EXPECT_FALSE(chunk->sinking);
    EXPECT_FLOAT_EQ(BodyHeight(), -0.15f);
    RunFrames(30);
    EXPECT_FLOAT_EQ(BodyHeight(), -0.15f);  // stays down while held
}

TEST_F(ChunkSinkingTest, AfterArrivalTheChunkRisesAlongItsCurveInHalfASecond) {
    SinkAndDropInPlace();
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(chunk->iceTileChunkStateCurrent, IceTileChunkState::Destined);
    EXPECT_TRUE(chunk->raising);
    RunFrames(15);  // the rise begins on the tick after the arrival: half way
    EXPECT_NEAR(chunk->sinkVal, 0.5f, 1e-4f);
    EXPECT_NEAR(BodyHeight(), -2.f * 0.5f * 0.15f, 1e-5f);  // curve(0.5) = -1
    // 29 of the 30 frames of the rise have now passed, so the state must not have changed yet; the
    // two frames after this go past the end.
    RunFrames(14);
    EXPECT_EQ(chunk->iceTileChunkStateCurrent, IceTileChunkState::Destined);
    RunFrames(2);
    EXPECT_EQ(chunk->iceTileChunkStateCurrent, IceTileChunkState::Stationary);
    EXPECT_EQ(chunk->sinkVal, 0.f);
    EXPECT_FALSE(chunk->raising);
    EXPECT_FLOAT_EQ(BodyHeight(), 0.f);
}

TEST_F(ChunkSinkingTest, PickedWhileRisingTheBodyKeepsFollowingTheRiseCurve) {
    SinkAndDropInPlace();
    // 14 of 30 frames leave sinkVal near 0.53, so the pick lands in the middle of the rise.
    RunFrames(14);
    chunk->GetItClicked();
    EXPECT_TRUE(chunk->raising);
    RunFrames(3);
    EXPECT_EQ(chunk->iceTileChunkStateCurrent, IceTileChunkState::Searching);
    // The curve is linear from -2 to 0, so curve(1 - s) is -2s and both checks ask for the same
    // height. The plain sink would give -s, half as deep, and fail them.
    EXPECT_NEAR(BodyHeight(), chunk->curveRaise.Evaluate(1.f - chunk->sinkVal) * 0.15f, 1e-5f);
    EXPECT_NEAR(BodyHeight(), -2.f * chunk->sinkVal * 0.15f, 1e-5f);
}

// No frame passes between pick and release, so sinkVal is still 0 on arrival. The chunk then stays
// Destined instead of turning Stationary, and it must still accept a pick in that state.
TEST_F(ChunkSinkingTest, PickAndReleaseInOneFrameArriveAtOnceAndStayDestinedWithNothingToRise) {
    const engine::Vector3 before = chunk->transform().position();
    chunk->GetItClicked();
    chunk->GetClickReleased();
    EXPECT_EQ(chunk->iceTileChunkStateCurrent, IceTileChunkState::HeadingToTarget);
    RunFrames(1);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(chunk->transform().position(), before);
    RunFrames(60);
    EXPECT_EQ(chunk->iceTileChunkStateCurrent, IceTileChunkState::Destined);
    EXPECT_EQ(chunk->sinkVal, 0.f);
    EXPECT_EQ(arrivals, 1);
    chunk->GetItClicked();
    EXPECT_EQ(chunk->iceTileChunkStateCurrent, IceTileChunkState::Searching);
}

TEST_F(ChunkSinkingTest, StateChangesSetTheirFlag) {
    struct Case {
        IceTileChunkState state;
        bool IceTileChunk::*flag;
    };
    const Case cases[] = {{IceTileChunkState::Searching, &IceTileChunk::sinking},
                          {IceTileChunkState::HeadingToTarget, &IceTileChunk::headingToDestination},
                          {IceTileChunkState::Destined, &IceTileChunk::raising}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // The flags are cleared first so that one left by the previous case cannot satisfy the
        // checks; the sum of 1 shows that no second flag was raised.
        chunk->sinking = chunk->headingToDestination = chunk->raising = false;
        chunk->ChangeTileChunkStateTo(c.state);
        EXPECT_EQ(chunk->iceTileChunkStateCurrent, c.state);
        EXPECT_TRUE(chunk->*c.flag);
        EXPECT_EQ(chunk->sinking + chunk->headingToDestination + chunk->raising, 1);
    }
}

TEST_F(ChunkSinkingTest, ChunkWithoutBodyStillSinksAndRises) {
    // The states must advance without a body to move; one second is twice the length of the rise.
    engine::DestroyImmediate(chunk->chunkObj.get());
    SinkAndDropInPlace();
    RunSeconds(1.0);
    EXPECT_EQ(chunk->iceTileChunkStateCurrent, IceTileChunkState::Stationary);
}

}  // namespace
