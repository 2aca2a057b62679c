/*
 * Checks how PlayerRightLeftMovement turns finger movement into a limited target, newPos, and
 * eases a dragged object towards it. Most tests write the finger's velocity themselves and call
 * NewPosUpdate directly, so the target can be checked without a real touch; running frames then
 * moves the object. Whether dragging is allowed and which object is held are separate switches,
 * and the tests set them in different orders on purpose. A second fixture adds a camera and a
 * pointer for the mode in which the target follows the point under the finger.
 */
#include "input/player_right_left_movement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/time.h"
#include "engine/input/scripted_input.h"
#include "engine/scene/transform.h"
#include "input/input_mouse_system.h"
#include "support/engine_fixture.h"

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Holds an input system, a mover and a plain object to drag. No object is held and dragging is not
// enabled until a test does so.
class DragMoverTest : public testing_support::EngineTest {
protected:
    DragMoverTest() {
        CaptureDebugLines();
        LoadTestScene([this] {
            input = SceneObject::Create("Input")->AddComponent<InputMouseSystem>();
            mover = SceneObject::Create("Mover")->AddComponent<PlayerRightLeftMovement>();
            dragged = SceneObject::Create("Dragged");
        });
        // With a sensitivity of 2, a tenth of a screen width moves the target by 0.2.
        mover->dragSensitivity = 2.f;
        mover->maxRightLeft = {-1.f, 1.f};
        mover->maxFrontBack = {-0.5f, 0.5f};
        RunFrames(1);
    }

    // One touch-held frame in which the finger moved by `screenWidths`.
    void FingerMoves(Vector2 screenWidths) {
        // No frame runs between this write and the call, so NewPosUpdate reads exactly this
        // velocity.
        input->mouseVelocity = screenWidths;
        mover->NewPosUpdate();
    }

    InputMouseSystem* input = nullptr;
    PlayerRightLeftMovement* mover = nullptr;
    SceneObject* dragged = nullptr;
};

TEST_F(DragMoverTest, StartHookAsksForSixtyFramesPerSecond) { EXPECT_EQ(engine::Time::targetFrameRate(), 60); }

TEST_F(DragMoverTest, FingerMovementInScreenWidthsMovesTheTargetByTheSensitivityOnBothAxes) {
    struct Case {
        DragMode mode;
        Vector3 expected;
    };
    // The finger's y goes to z in FrontBack and to y in UpDown. From -0.3 it becomes -0.3 + 0.2 x
    // 2 = 0.1, while x becomes 0 + 0.1 x 2 = 0.2.
    for (const Case& c : {Case{DragMode::FrontBack, {0.2f, 0.f, 0.1f}}, Case{DragMode::UpDown, {0.2f, 0.1f, 0.f}}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        mover->dragModeCurrent = c.mode;
        mover->newPos = {0.f, -0.3f, -0.3f};  // the unused axis is zeroed
        mover->EnableRightLeftMovement();
        FingerMoves({0.1f, 0.2f});
        EXPECT_FLOAT_EQ(mover->newPos.x, c.expected.x);
        EXPECT_FLOAT_EQ(mover->newPos.y, c.expected.y);
        EXPECT_FLOAT_EQ(mover->newPos.z, c.expected.z);
    }
}

TEST_F(DragMoverTest, TargetStaysAtTheLimitAndLeavesItAsSoonAsTheFingerComesBack) {
    mover->EnableRightLeftMovement();
    // The raw steps are 6 and -6, which the limits cut to 1 and -0.5.
    FingerMoves({3.f, -3.f});  // far beyond both limits
    EXPECT_FLOAT_EQ(mover->newPos.x, 1.f);
    EXPECT_FLOAT_EQ(mover->newPos.z, -0.5f);
    // The step back counts from the limit, 1 - 0.2 = 0.8 and -0.5 + 0.2 = -0.3. If the overshoot
    // were remembered, the target would stay stuck until the finger had undone it.
    FingerMoves({-0.1f, 0.1f});
    EXPECT_FLOAT_EQ(mover->newPos.x, 0.8f);
    EXPECT_FLOAT_EQ(mover->newPos.z, -0.3f);
}

TEST_F(DragMoverTest, LimitReductionNarrowsTheSideLimits) {
    mover->MaxLimitReductionTo({0.25f, 0.5f});
    // Each component is subtracted from its own limit: -1 - 0.25 = -1.25 and 1 - 0.5 = 0.5. A
    // positive first component therefore moves the left limit outwards.
    EXPECT_EQ(mover->maxRightLeftCorrected(), Vector2(-1.25f, 0.5f));
    mover->EnableRightLeftMovement();
    // The target is held to the corrected limits, so a raw step of 10 stops at 0.5 rather than at
    // 1.
    FingerMoves({5.f, 0.f});
    EXPECT_FLOAT_EQ(mover->newPos.x, 0.5f);
    FingerMoves({-5.f, 0.f});
    EXPECT_FLOAT_EQ(mover->newPos.x, -1.25f);
}

TEST_F(DragMoverTest, HeldFrameWithoutObjectMovesTheTargetAndTheNextPickResetsIt) {
    mover->EnableRightLeftMovement();
    FingerMoves({0.2f, 0.1f});
    EXPECT_FLOAT_EQ(mover->newPos.x, 0.4f);
    dragged->transform().SetLocalPosition({-0.5f, 0.f, 0.25f});
    // Picking an object overwrites the target left by the earlier movement; otherwise the new
    // object would be pulled towards x = 0.4.
    mover->SetThePlayerChildAs(dragged);
    EXPECT_EQ(mover->oldPos, Vector3(-0.5f, 0.f, 0.25f));
    EXPECT_EQ(mover->newPos, Vector3(-0.5f, 0.f, 0.25f));
    EXPECT_TRUE(Logged("GotOldPos"));
}

TEST_F(DragMoverTest, WhileNotAllowedNothingMovesAndTheStartPositionIsRecordedSilently) {
    dragged->transform().SetLocalPosition({0.5f, 0.f, 0.f});
    mover->SetThePlayerChildAs(dragged);
    EXPECT_EQ(mover->oldPos, Vector3(0.5f, 0.f, 0.f));
    // The pick records oldPos even while dragging is not allowed, but leaves the target alone.
    EXPECT_EQ(mover->newPos, Vector3::zero());
    EXPECT_FALSE(Logged("GotOldPos"));
    FingerMoves({0.3f, 0.3f});
    EXPECT_EQ(mover->newPos, Vector3::zero());
    // The object is 0.5 away from the target at zero, so any easing in these frames would show.
    RunFrames(5);
    EXPECT_EQ(dragged->transform().localPosition(), Vector3(0.5f, 0.f, 0.f));
}

TEST_F(DragMoverTest, ObjectEasesTowardsTheTargetBySixthOfTheDistancePerFrame) {
    int updates = 0;
    mover->actionOnDragUpdate.Add([&] { ++updates; });
    mover->SetThePlayerChildAs(dragged);
    mover->EnableRightLeftMovement();
    // The target is set after the pick, because a pick while dragging is allowed resets it to the
    // object's position.
    mover->newPos = {0.6f, 0.f, -0.6f};
    RunFrames(1);
    // One sixth of 0.6 is 0.1.
    EXPECT_NEAR(dragged->transform().localPosition().x, 0.1f, 1e-5f);
    EXPECT_NEAR(dragged->transform().localPosition().z, -0.1f, 1e-5f);
    EXPECT_NEAR(mover->GetSideVel(), 5.f, 1e-4f);  // 0.1 in 1/60 s is 6/s, clamped to 5
    RunFrames(1);
    // The second step is a sixth of the remaining 0.5, about 0.083, which is 5 per second and so
    // just at the clamp.
    EXPECT_NEAR(dragged->transform().localPosition().x, 0.1f + 0.5f / 6.f, 1e-5f);
    EXPECT_NEAR(mover->GetSideVel(), 5.f, 1e-4f);
    EXPECT_EQ(updates, 2);
    // Each frame leaves five sixths of the distance, so after 120 more frames practically nothing
    // is left and the speed fades to zero.
    RunFrames(120);
    EXPECT_NEAR(dragged->transform().localPosition().x, 0.6f, 1e-4f);
    EXPECT_NEAR(mover->GetSideVel(), 0.f, 1e-2f);
}

TEST_F(DragMoverTest, FrozenClockMovesNothingAndReportsNoSpeed) {
    mover->SetThePlayerChildAs(dragged);
    mover->EnableRightLeftMovement();
    mover->newPos = {0.6f, 0.f, 0.f};
    // With the clock stopped a frame lasts no time, so a speed taken as distance over time would
    // be 0 / 0.
    engine::Time::SetTimeScale(0.f);
    RunFrames(3);
    EXPECT_EQ(dragged->transform().localPosition(), Vector3::zero());
    EXPECT_EQ(mover->GetSideVel(), 0.f);
    EXPECT_FALSE(std::isnan(mover->GetSideVel()));
}

TEST_F(DragMoverTest, ReleasedObjectStaysWhereTheEaseLeftIt) {
    mover->SetThePlayerChildAs(dragged);
    mover->EnableRightLeftMovement();
    mover->newPos = {0.6f, 0.f, 0.f};
    RunFrames(2);
    // After two frames the object is at about 0.18, still well short of 0.6, so ten more frames of
    // easing would be noticed.
    const Vector3 left = dragged->transform().localPosition();
    mover->ReleasePlayerChildAlone();
    RunFrames(10);
    EXPECT_EQ(dragged->transform().localPosition(), left);
    EXPECT_FALSE(mover->playerChildSideMove);
}

TEST_F(DragMoverTest, DisablingStopsDraggingAndResetReturnsTheObjectHome) {
    // The rotation is reset on a separate object, so it gets a visible turn of its own first.
    auto* rotated = SceneObject::Create("Rotated");
    rotated->transform().SetLocalRotation(engine::Quaternion::Euler(0.f, 40.f, 0.f));
    mover->playerChildLocalRot = rotated;
    mover->SetThePlayerChildAs(dragged);
    mover->EnableRightLeftMovement();
    mover->newPos = {0.6f, 0.f, 0.f};
    RunFrames(2);
    mover->DisableRightLeftMovement();
    EXPECT_FALSE(mover->rightLeftAllowed);
    // The speed drops to zero with the disable itself; no further frame is needed.
    EXPECT_EQ(mover->GetSideVel(), 0.f);

    // The reset also clears the target and the smoothing position, not just the object, so nothing
    // is left to pull it away again.
    mover->ResetIt();
    EXPECT_EQ(dragged->transform().localPosition(), Vector3::zero());
    EXPECT_EQ(rotated->transform().localRotation(), engine::Quaternion::identity());
    EXPECT_EQ(mover->newPos, Vector3::zero());
    EXPECT_EQ(mover->smoothOldPos, Vector3::zero());
}

// Over a camera looking straight down on the plane y = 0, with the pointer placed over world points.
class PointerFollowTest : public DragMoverTest {
protected:
    // The base constructor has already made the mover and the object. The front and back limits
    // are widened to 1 here, since the pointer cases need targets at 0.7.
    PointerFollowTest() {
        auto* eye = SceneObject::Create("Eye");
        eye->tag = "MainCamera";
        eye->transform().SetPosition({0.f, 10.f, 0.f});
        eye->transform().SetRotation(engine::Quaternion::Euler(90.f, 0.f, 0.f));
        camera = eye->AddComponent<engine::Camera>();
        mover->followPointerOnPlane = true;
        mover->maxRightLeft = mover->maxFrontBack = {-1.f, 1.f};
        dragged->transform().SetLocalPosition({0.5f, 0.f, 0.f});
        mover->SetThePlayerChildAs(dragged);
    }
    void PointerOver(Vector3 world) {
        // Projecting the world point gives the pixel whose ray leads back to it, and the frame
        // lets the input take up the move.
        const Vector3 p = camera->WorldToScreenPoint(world);
        pointer.Move({p.x, p.y});
        RunFrames(1);
    }
    engine::Camera* camera = nullptr;
    engine::ScriptedInput pointer;
};

TEST_F(PointerFollowTest, TheTargetIsThePointUnderThePointerAtTheOffsetOfTheGrab) {
    // The pointer must be in place before dragging is enabled, as the grab offset is object minus
    // pointer: (0.5 - 0.3, 0 - 0.2) = (0.2, -0.2) in x and z. Each target is the pointer plus that
    // offset, so 0.5 and 0.9 give 0.7 and 0.7, while 4 and -3 are cut to 1 and -1.
    PointerOver({0.3f, 0.f, 0.2f});  // grabbed 0.2 left of and 0.2 above the object's centre
    mover->EnableRightLeftMovement();
    struct Case {
        Vector3 pointer;
        Vector3 target;
    };
    // Past the limit the target waits at it and is back under the pointer as soon as it returns.
    for (const Case& c : {Case{{0.5f, 0.f, 0.9f}, {0.7f, 0.f, 0.7f}}, Case{{4.f, 0.f, -3.f}, {1.f, 0.f, -1.f}},
                          Case{{-0.4f, 0.f, 0.f}, {-0.2f, 0.f, -0.2f}}}) {
        SCOPED_TRACE(testing::Message() << "pointer over " << c.pointer);
        PointerOver(c.pointer);
        mover->NewPosUpdate();
        // The point goes to the screen and back, so it is compared with a tolerance.
        EXPECT_NEAR(mover->newPos.x, c.target.x, 1e-3f);
        EXPECT_NEAR(mover->newPos.z, c.target.z, 1e-3f);
        EXPECT_EQ(mover->newPos.y, 0.f);
    }
}

TEST_F(PointerFollowTest, WhereThePointersRayMissesThePlaneTheFingersMovementDrives) {
    PointerOver({0.3f, 0.f, 0.f});
    mover->EnableRightLeftMovement();
    camera->transform().SetRotation(engine::Quaternion::Euler(-90.f, 0.f, 0.f));  // looking up, away
    FingerMoves({0.1f, 0.f});
    EXPECT_FLOAT_EQ(mover->newPos.x, 0.7f);  // 0.5 + 0.1 screen widths x sensitivity 2
}

TEST_F(PointerFollowTest, UpDownModeKeepsToTheFingersMovement) {
    mover->dragModeCurrent = DragMode::UpDown;
    PointerOver({0.3f, 0.f, 0.f});
    mover->EnableRightLeftMovement();
    // The pointer travels 1.2 to the left, yet x must stay at 0.5: in this mode the plane is not
    // consulted.
    PointerOver({-0.9f, 0.f, 0.f});
    FingerMoves({0.f, 0.1f});
    EXPECT_FLOAT_EQ(mover->newPos.x, 0.5f);
    EXPECT_FLOAT_EQ(mover->newPos.y, 0.2f);
}

}  // namespace
