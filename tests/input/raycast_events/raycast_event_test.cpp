/*
 * Runs a raycaster through engine frames and checks when it casts, where its ray points and which
 * hits reach its handlers. The fixture loads a scene with a main camera, a touch controller and a
 * recording raycaster, then boxes are put on rays through chosen screen points, so the box names
 * in the hit list show where the ray went. Scripted touches move the ray, and input and casts take
 * effect only as frames are run, so a test acts, runs frames and then reads the recorded hits and
 * counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/batched_update/batched_update.h"
#include "engine/camera/camera.h"
#include "engine/camera/screen.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider.h"
#include "input/raycast_events/controller_for_movable_object_by_touch.h"
#include "input/raycast_events/raycast_event_from_camera.h"
#include "services/touch/global_touch_controller.h"
#include "support/engine_fixture.h"

namespace {

using com::velmor::gameplay::service::GlobalTouchController;
using engine::Vector2;
using engine::Vector3;
using Orvane::Toolset::RaycastEvent::RaycastEventFromCamera;

// Notes what its overridable operations are told.
class RecordingRaycaster : public RaycastEventFromCamera {
public:
    // One name per reported hit, in order and with repeats, so the length also tells how many
    // casts struck something.
    std::vector<std::string> hits;
    int starts = 0, ends = 0;
    bool touching() const { return IsTouchingTheScreen(); }

protected:
    void OnRaycastHit(engine::RaycastHit hit) override { hits.push_back(hit.gameObject()->name); }
    void OnRaycastingStart() override { ++starts; }
    void OnRaycastingEnd() override { ++ends; }
};

// A camera at the origin looking along +z, the batched update and the global touch controller
// made as the game makes them, and boxes placed under chosen screen points.
class RaycastEventTest : public testing_support::EngineTest {
protected:
    static constexpr int kOtherLayer = 8;

    // The lambda's own `touch` hides the member of that name; the member is filled from the
    // singleton only after the scene has loaded.
    RaycastEventTest() {
        LoadTestScene([this] {
            engine::SceneObject* cameraObject = engine::SceneObject::Create("Main Camera");
            cameraObject->tag = "MainCamera";
            cameraObject->AddComponent<engine::Camera>();
            auto* touch = engine::SceneObject::Create("GlobalTouchController")->AddComponent<GlobalTouchController>();
            // Left off so that the tests can see raycasting itself switch the controller on and
            // off.
            touch->enableOnAwake = false;
            raycaster = engine::SceneObject::Create("Raycaster")->AddComponent<RecordingRaycaster>();
            // Boxes 10 away are within this reach and the one 25 away is beyond it.
            raycaster->_maxDistanceForRay = com::velmor::core::FloatReference(20.f);
        });
        com::velmor::core::BatchedUpdate::CreateSingletonReference();
        touch = GlobalTouchController::Instance.get();
    }

    // A unit box `distance` along the ray through a screen point.
    engine::SceneObject* BoxUnder(const std::string& name, Vector2 screen, float distance, int layer = 0) {
        const engine::Ray ray = engine::Camera::main()->ScreenPointToRay({screen.x, screen.y, 0.f});
        engine::SceneObject* box = engine::SceneObject::Create(name);
        box->layer = layer;
        // The centre of the box lies on the ray. A unit box reaches less than 1 from its centre,
        // so one placed at 25 still starts beyond the ray's limit of 20.
        box->transform().SetPosition(ray.GetPoint(distance));
        box->AddComponent<engine::BoxCollider>();
        return box;
    }
    // Earlier hits are dropped first, so the result covers these frames alone: a box under the ray
    // for 3 frames gives 3 names.
    std::vector<std::string> HitsOver(int frames) {
        raycaster->hits.clear();
        RunFrames(frames);
        return raycaster->hits;
    }

    engine::ScriptedInput finger{engine::ScriptedInput::Pointer::Touch};
    RecordingRaycaster* raycaster = nullptr;
    GlobalTouchController* touch = nullptr;
};

using Hits = std::vector<std::string>;

// The box stands under screen point (0, 0), where the ray points until a touch has been followed.
TEST_F(RaycastEventTest, WithNoTouchYetTheRayGoesThroughTheScreenOrigin) {
    BoxUnder("Corner", {0.f, 0.f}, 10.f);
    raycaster->StartRayCasting();
    EXPECT_TRUE(raycaster->IsRaycasting());
    EXPECT_EQ(HitsOver(3), (Hits{"Corner", "Corner", "Corner"})) << "a hit every tick";
}

TEST_F(RaycastEventTest, TheRayFollowsTheTouchOnlyWhileRaycasting) {
    const Vector2 centre{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    const Vector2 left{engine::Screen::width() * 0.2f, engine::Screen::height() * 0.5f};
    BoxUnder("Centre", centre, 10.f);
    BoxUnder("Left", left, 10.f);

    // This tap comes before the start, so it must leave no trace: one frame after the start the
    // ray still misses the box at the centre.
    finger.Tap(centre);
    EXPECT_TRUE(HitsOver(2).empty()) << "not raycasting: nothing cast, the touch not followed";
    raycaster->StartRayCasting();
    EXPECT_TRUE(touch->enabled()) << "raycasting switches the touch controller on";
    EXPECT_EQ(HitsOver(1), (Hits{})) << "the tap before the start was not followed: the ray is still at the origin";
    finger.Press(centre).Move(left);
    // These frames let the press and the move be taken in before hits are counted; HitsOver then
    // clears whatever was struck on the way.
    RunFrames(2);
    EXPECT_TRUE(raycaster->touching());
    EXPECT_EQ(HitsOver(2), (Hits{"Left", "Left"}));
    finger.Move(centre).Release();
    RunFrames(2);
    EXPECT_FALSE(raycaster->touching()) << "the finger lifted";
    EXPECT_EQ(HitsOver(2), (Hits{"Centre", "Centre"})) << "the ray stays where the finger lifted";

    raycaster->StopRaycasting();
    EXPECT_FALSE(raycaster->IsRaycasting());
    EXPECT_FALSE(touch->enabled());
    EXPECT_TRUE(HitsOver(3).empty());
    // Both counts cover the whole test: one start and one stop, with no extra calls from the
    // touches in between.
    EXPECT_EQ(raycaster->starts, 1);
    EXPECT_EQ(raycaster->ends, 1);
}

// The three boxes stand under the same screen point and differ only in layer and distance, so the
// outcome turns on those two alone.
TEST_F(RaycastEventTest, OnlyHitsOnItsLayersAndWithinItsDistanceAreReported) {
    struct Case {
        const char* what;
        int layer;
        float distance;
        bool reported;
    };
    const Case cases[] = {
        {"on its layers and near", 0, 10.f, true},
        {"on a layer outside its mask", kOtherLayer, 10.f, false},
        {"beyond its distance", 0, 25.f, false},
    };
    // The mask is 1, bit 0 only. Layer 8 would need bit 8, which is 256, so the second box is
    // passed over although it is near enough.
    raycaster->_rayCastingLayer = 1 << 0;
    raycaster->StartRayCasting();
    for (const Case& c : cases) {
        engine::SceneObject* box = BoxUnder(c.what, {0.f, 0.f}, c.distance, c.layer);
        EXPECT_EQ(!HitsOver(1).empty(), c.reported) << c.what;
        // The box goes before the next case: left standing, the first one would be hit again and
        // the two cases that expect nothing would fail.
        engine().DestroyImmediate(box);
    }
}

// Two rounds of off and on come before the start. A handler added again without being removed
// would show as a second start, a second touch handler or two hits in one frame.
TEST_F(RaycastEventTest, SwitchingOffAndOnLeavesOneSubscriptionOfEachHandler) {
    raycaster->SetEnabled(false);
    raycaster->SetEnabled(true);
    raycaster->SetEnabled(false);
    raycaster->SetEnabled(true);
    raycaster->StartRayCasting();
    EXPECT_EQ(raycaster->starts, 1);
    EXPECT_EQ(touch->OnTouchDown.Count(), 1) << "the touch handlers were added once";
    BoxUnder("Corner", {0.f, 0.f}, 10.f);
    EXPECT_EQ(HitsOver(1).size(), 1u);
    raycaster->StopRaycasting();
    EXPECT_EQ(raycaster->ends, 1);
    EXPECT_EQ(touch->OnTouchDown.Count(), 0) << "and removed";
}

TEST_F(RaycastEventTest, ASwitchedOffRaycasterKeepsCastingForOtherListeners) {
    BoxUnder("Corner", {0.f, 0.f}, 10.f);
    int heard = 0;
    // Added straight to the event, beside the raycaster's own handler, so it shows whether casting
    // goes on once that handler is gone.
    raycaster->OnRaycastHitEvent.Add([&](engine::RaycastHit) { ++heard; });
    raycaster->StartRayCasting();
    raycaster->SetEnabled(false);
    EXPECT_TRUE(HitsOver(3).empty()) << "its own handler left with the disable";
    EXPECT_EQ(heard, 3);
    EXPECT_TRUE(raycaster->IsRaycasting());
}

// Loads a second scene, with its own camera and no touch controller of its own, in place of the
// recording raycaster's setup.
TEST_F(RaycastEventTest, ThePlaceholderControllerReportsItsMissingHandlersAndRunsOn) {
    ControllerForMovableObjectByTouch* placeholder = nullptr;
    LoadTestScene([&] {
        engine::SceneObject::Create("Main Camera")->AddComponent<engine::Camera>();
        placeholder = engine::SceneObject::Create("Mover")->AddComponent<ControllerForMovableObjectByTouch>();
    }, "Placeholder");
    placeholder->StartRayCasting();
    RunFrames(2);
    // The start handler, the one a start reaches, says which handler is missing; nothing else fails.
    EXPECT_EQ(LinesOf(engine::LogType::Exception),
              std::vector<std::string>{"ActionList entry: ControllerForMovableObjectByTouch::OnRaycastingStart is not implemented"});
    EXPECT_TRUE(LinesOf(engine::LogType::Error).empty());
    EXPECT_TRUE(placeholder->IsRaycasting());
}

}  // namespace
