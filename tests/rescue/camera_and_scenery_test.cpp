/*
 * Runs the built rescue scene through game time and checks the camera rig, its low pose, the field
 * of view, the iceberg and the ground strip. The scene has already run its first frame when a test
 * body starts, so start-up work is done before the first check. A test then calls a component,
 * changes something it reads or presses a key, and compares the outcome with reference objects in
 * the same scene.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/camera/screen.h"
#include "engine/input/input_system.h"
#include "engine/visual/shape_renderer.h"
#include "rescue/bear_base_iceberg.h"
#include "rescue/cam_fov_changer.h"
#include "rescue/cam_position_changer.h"
#include "rescue/close_view_framing.h"
#include "rescue/ground_bar.h"
#include "rescue/level_loop_scene_fixture.h"

using engine::Vector3;
using testing_support::LevelLoopSceneTest;

namespace {

// Compares axis by axis, so a failure names the axis that is off; the tolerance applies to each
// axis, not to the distance.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraAndSceneryTest : public LevelLoopSceneTest {
protected:
    void SetUp() override { BuildScene(); }
    engine::Transform& Rig() { return CamPositionChanger::instance->camParent->transform(); }
};

TEST_F(CameraAndSceneryTest, TheDescentEndsExactlyOnTheLowPose) {
    auto* cam = CamPositionChanger::instance.get();
    const engine::Transform& up = cam->upPosRef->transform();
    const engine::Transform& down = cam->downPosref->transform();
    ExpectNear(Rig().position(), up.position());
    cam->GoDownPosStart();
    RunSeconds(3.3);
    const Vector3 halfway = Rig().position();
    EXPECT_LT(halfway.y, up.position().y);
    EXPECT_GT(halfway.y, down.position().y);
    // 3.3 + 3.6 = 6.9 s in all, by which time the descent must be over and the rig on the
    // reference pose, not merely close to it.
    RunSeconds(3.6);
    ExpectNear(Rig().position(), down.position());
    EXPECT_NEAR(engine::Quaternion::Angle(Rig().rotation(), down.rotation()), 0.f, 0.05f);
}

// The low pose is worked out again only when what it is made of changes, and then lands where
// a pose worked out afresh does.
TEST_F(CameraAndSceneryTest, TheLowPoseFollowsTheScreenTheStageAndAnyoneWhoMovesIt) {
    auto* framing = Find<CloseViewFraming>();
    ASSERT_TRUE(framing && framing->lowPose);
    engine::Transform& low = framing->lowPose->transform();
    // Keeps the pose the last frame left, moves it away, frames it again and asks for exact
    // equality. A pose kept from stale inputs would differ from the new one. The check leaves the
    // freshly framed pose in place, so it can be used again after the next change.
    const auto placedAfresh = [&] {
        const Vector3 position = low.localPosition();
        const engine::Quaternion rotation = low.localRotation();
        low.SetLocalPosition({0.f, 50.f, 0.f});
        framing->Frame();  // from a pose no framing left: worked out in full
        return low.localPosition() == position && low.localRotation() == rotation;
    };
    RunFrames(1);
    EXPECT_TRUE(placedAfresh()) << "as the scene starts";

    engine::Screen::SetSize(200, 1000);
    // Taken after the resize but before a frame runs, so the distance measured below is the work
    // of that one frame.
    const Vector3 before = low.position();
    RunFrames(1);
    EXPECT_GT(Vector3::Distance(low.position(), before), 0.1f) << "a narrow screen frames the stage from farther";
    EXPECT_TRUE(placedAfresh()) << "after the screen turned narrow";

    CurrentLevelValues::instance->bearDancingPos->transform().SetLocalPosition({9.f, 0.f, 9.f});
    RunFrames(1);
    EXPECT_TRUE(placedAfresh()) << "after the bear's spot moved";

    // Nothing the framing is made of changes here, only its result. A check of the inputs alone
    // would leave the pose at (1, 2, 3).
    low.SetLocalPosition({1.f, 2.f, 3.f});
    RunFrames(1);
    EXPECT_TRUE(placedAfresh()) << "after something else moved the pose";
}

TEST_F(CameraAndSceneryTest, AMenuIdleAfterADescentBringsTheRigBackUp) {
    auto* cam = CamPositionChanger::instance.get();
    cam->GoDownPosStart();
    // At 2 s the rig is still on its way down, since the descent is unfinished even at 3.3 s in
    // the test above. The call up must therefore take over from a running descent.
    RunSeconds(2.0);
    cam->GoUpPos();
    RunSeconds(6.0);
    ExpectNear(Rig().position(), cam->upPosRef->transform().position());
}

TEST_F(CameraAndSceneryTest, TheFieldOfViewComesFromTheLevel) {
    EXPECT_EQ(engine::Camera::main()->fieldOfView, 55.f);
    auto* fov = Find<CamFovChanger>();
    fov->fovInLevels.clear();
    // 40 differs from the level's 55, so an unwanted write would show.
    engine::Camera::main()->fieldOfView = 40.f;
    fov->FovSetToRight();
    EXPECT_EQ(engine::Camera::main()->fieldOfView, 40.f) << "no entry for the level: the view stays";
    EXPECT_FALSE(LinesOf(engine::LogType::Warning).empty());
}

TEST_F(CameraAndSceneryTest, TheIcebergBobsForTwoSecondsAndSettles) {
    auto* iceberg = Find<BearBaseIceberg>();
    iceberg->StartUpDownSwing();
    float lowest = 0.f;
    // The lowest point is gathered over many frames because a single look could catch the iceberg
    // on its way up.
    for (int frame = 0; frame < 90; ++frame) {
        RunFrames(1);
        lowest = std::min(lowest, iceberg->bearBaseObj->transform().localPosition().y);
    }
    EXPECT_LT(lowest, -0.2f);
    RunSeconds(0.6);
    ExpectNear(iceberg->bearBaseObj->transform().localPosition(), Vector3::zero());
}

TEST_F(CameraAndSceneryTest, TheGroundStripFillsInItsFillingTime) {
    auto* bar = Find<GroundBar>();
    ASSERT_TRUE(bar->matInside);
    auto* renderer = bar->GetComponent<engine::ShapeRenderer>();
    // The same pointer on both sides means that values set on matInside are the ones the renderer
    // draws with.
    EXPECT_EQ(renderer->material, bar->matInside) << "the strip draws its own copy";
    bar->FillIt(boat->transform());
    EXPECT_TRUE(bar->fillStart);
    EXPECT_EQ(bar->matInside->GetFloat("colorFill"), 0.f);
    // The material takes the origin's local x times 10: a boat at local x 0.2 gives a center of 2.
    EXPECT_NEAR(bar->matInside->GetFloat("center"), bar->loc.x * 10.f, 1e-5f);
    // The fill grows evenly over one second: 0.5 s gives about 0.5, and after 1.05 s it has
    // stopped at exactly 1 instead of running over.
    RunSeconds(0.5);
    EXPECT_NEAR(bar->fill, 0.5f, 0.02f);
    RunSeconds(0.55);
    EXPECT_FALSE(bar->fillStart);
    EXPECT_EQ(bar->fill, 1.f);
    EXPECT_GE(bar->matInside->GetFloat("colorFill"), 1.f);
}

TEST_F(CameraAndSceneryTest, AStripWithoutWidthOnlyRecordsTheOrigin) {
    auto* bar = Find<GroundBar>();
    bar->horizontalScale = 0.f;
    // 3 is a marker: if it is still there after FillIt, the material was not written, although loc
    // was.
    bar->matInside->SetFloat("center", 3.f);
    bar->FillIt(boat->transform());
    EXPECT_FALSE(bar->fillStart);
    EXPECT_EQ(bar->matInside->GetFloat("center"), 3.f);
    ExpectNear(bar->loc, bar->transform().InverseTransformPoint(boat->transform().position()));
}

TEST_F(CameraAndSceneryTest, KeyFFillsFromTheBall) {
    auto* bar = Find<GroundBar>();
    auto& input = engine().Service<engine::InputSystem>();
    // The key has to be down while a frame runs for the strip to see it. The origin is then the
    // strip's own ball, not the boat that the other tests pass in.
    input.PressKey(engine::KeyCode::F);
    RunFrames(1);
    input.ReleaseKey(engine::KeyCode::F);
    EXPECT_TRUE(bar->fillStart);
    ExpectNear(bar->loc, bar->transform().InverseTransformPoint(bar->ball->transform().position()));
}

}  // namespace
