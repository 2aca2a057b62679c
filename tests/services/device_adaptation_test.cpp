/*
 * Checks how objects are placed, sized and chosen to suit the screen. Each test builds a scene for
 * a given pixel size, configures an agent or event component inside the scene callback, and runs
 * one frame so that the component does its work at start. Position and scale results are compared
 * with the camera's visible area, while the device event tests look at which alternative is active
 * and which callbacks appended to a log string. Tests that go through several screen sizes destroy
 * the device manager between cases.
 */
#include <gtest/gtest.h>

#include <string>

#include "device_test_scene.h"
#include "engine/ui/rect_transform.h"
#include "services/device/device_position_optimization_agent.h"
#include "services/device/device_scale_optimization_agent.h"
#include "services/device/different_device_event.h"

namespace {

using namespace com::velmor::gameplay::service;
using engine::SceneObject;
using engine::Vector3;

// The tolerance absorbs float rounding from dividing by 16/9.
void ExpectAt(const SceneObject& o, Vector3 expected, const std::string& what) {
    const Vector3 p = o.transform().position();
    EXPECT_NEAR(p.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(p.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(p.z, expected.z, 1e-4f) << what;
}

class DeviceAdaptationTest : public services_testing::DeviceSceneTest {};

TEST_F(DeviceAdaptationTest, PositionsAreHalfExtentsOfTheVisibleAreaAroundTheCamera) {
    // 540 x 960 portrait: half height 5, half width 5 / (16/9) = 2.8125; camera at (1, 2).
    SceneObject *corner = nullptr, *centre = nullptr, *left = nullptr;
    DevicePositionOptimizationAgent* agent = nullptr;
    MakeScene(540, 960, {}, [&] {
        corner = SceneObject::Create("Corner");
        centre = SceneObject::Create("Centre");
        left = SceneObject::Create("Left");
        agent = SceneObject::Create("Agent")->AddComponent<DevicePositionOptimizationAgent>();
        // Each pair gives an object and its offset in half extents from the centre, so 1 is an
        // edge of the view. The null entry has to be skipped without stopping "Left" behind it
        // from being placed.
        agent->positionalObject = {{corner, {1.f, 1.f}}, {centre, {0.f, 0.f}}, {nullptr, {1.f, 1.f}}, {left, {-1.f, -0.5f}}};
    });
    // The camera is moved after the agent exists but before the first frame, so the expected
    // positions show that the agent reads the camera when it starts.
    camera->transform().SetPosition({1.f, 2.f, -10.f});
    RunFrames(1);
    const float w = 5.f / (16.f / 9.f);
    ExpectAt(*corner, {1.f + w, 7.f, 0.f}, "top right corner");
    ExpectAt(*centre, {1.f, 2.f, 0.f}, "centre");
    // Half an extent down is 0.5 * 5 = 2.5 below the camera's y of 2, which gives -0.5; x is 1 -
    // 2.8125 = -1.8125. The z stays 0 and does not follow the camera's -10.
    ExpectAt(*left, {1.f - w, -0.5f, 0.f}, "left edge, a quarter down");

    agent->enableScaleWithAxis = true;
    agent->scaledWithAxis = {0.5f, 2.f};
    // Placement already happened at start, so changed options take effect only through an explicit
    // call. The corner moves to x = 1 + 2.8125 * 0.5 = 2.40625 and y = 2 + 5 * 2 = 12: the factors
    // scale the offset, not the camera position.
    agent->SetPositionOfAllObject();
    ExpectAt(*corner, {1.f + w * 0.5f, 12.f, 0.f}, "scaled by axis");

    agent->SetPositionOfObject(&corner->transform(), {-1.f, 0.f});
    ExpectAt(*corner, {1.f - w, 2.f, 0.f}, "one object: the axis scaling is left out");
    const Vector3 before = left->transform().position();
    SceneObject* stranger = SceneObject::Create("Stranger");
    agent->SetPositionOfObject(&stranger->transform(), {1.f, 1.f});
    ExpectAt(*stranger, {0.f, 0.f, 0.f}, "not in the list: not moved");
    ExpectAt(*left, before, "nor anything else");
}

TEST_F(DeviceAdaptationTest, LandscapeWidensTheVisibleArea) {
    SceneObject* right = nullptr;
    MakeScene(960, 540, {}, [&] {
        right = SceneObject::Create("Right");
        SceneObject::Create("Agent")->AddComponent<DevicePositionOptimizationAgent>()->positionalObject = {
            {right, {1.f, 0.f}}};
    });
    RunFrames(1);
    // The half height stays 5 in landscape and the half width grows to 5 * 16/9, about 8.89.
    ExpectAt(*right, {5.f * 16.f / 9.f, 0.f, 0.f}, "right edge");
}

TEST_F(DeviceAdaptationTest, ScaleAgentSizesUiRectanglesAndScalesOtherObjects) {
    SceneObject *sprite = nullptr, *panel = nullptr;
    MakeScene(540, 960, {}, [&] {
        sprite = SceneObject::Create("Sprite");
        panel = SceneObject::Create("Panel");
        panel->AddComponent<engine::RectTransform>();
        SceneObject::Create("Agent")->AddComponent<DeviceScaleOptimizationAgent>()->scalableObject = {
            {0.5f, sprite}, {0.25f, panel}, {1.f, nullptr}};
    });
    RunFrames(1);
    // Sizes use the full visible area of 5.625 x 10, unlike positions, which use half extents. The
    // sprite at 0.5 becomes 2.8125 x 5 and the panel at 0.25 becomes 1.40625 x 2.5.
    const float visibleWidth = 10.f / (16.f / 9.f);
    EXPECT_NEAR(sprite->transform().localScale().x, visibleWidth * 0.5f, 1e-4f);
    EXPECT_NEAR(sprite->transform().localScale().y, 5.f, 1e-4f);
    const auto* rect = panel->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(rect->sizeDelta.x, visibleWidth * 0.25f, 1e-4f);
    EXPECT_NEAR(rect->sizeDelta.y, 2.5f, 1e-4f);
    EXPECT_EQ(panel->transform().localScale(), (Vector3{1.f, 1.f, 1.f})) << "a rectangle keeps its scale";
}

// One entry with alternatives for the 9:16 (index 2) and 10:16 (index 4) screens and a log of
// the entry's callback lists.
class DifferentDeviceEventTest : public services_testing::DeviceSceneTest {
protected:
    void MakeEventScene(int width, int height, bool withTall = true) {
        MakeScene(width, height, {}, [&] {
            tall = SceneObject::Create("Tall");
            squat = SceneObject::Create("Squat");
            // Both alternatives start hidden, so one that is active later was shown by the
            // component.
            tall->SetActive(false);
            squat->SetActive(false);
            event = SceneObject::Create("Event")->AddComponent<DifferentDeviceEvent>();
            // The reference points into the list and stays valid because no second entry is added
            // to it while it is in use.
            DeviceOptimizedObject& entry = event->deviceOptimizedObject.emplace_back();
            if (withTall) entry.objectWith16x9 = tall;
            entry.objectWith16x10 = squat;
            // The logged labels name the screen class and not the list, because the list names
            // speak of device families.
            entry.OnIPhoneDevicesEvent.Add([this] { fired += "9x16 "; });
            entry.OnAndroid10x16DevicesEvent.Add([this] { fired += "10x16 "; });
            entry.OnIPhoneLowEndDevicesEvent.Add([this] { fired += "lowEnd "; });
            DeviceOptimizedEvent& plain = event->deviceOptimizedEvent.emplace_back();
            plain.OnIPhoneDevicesEvent.Add([this] { invoked += "9x16 "; });
            plain.OnAndroid10x17DevicesEvent.Add([this] { invoked += "10x17 "; });
        });
    }
    SceneObject *tall = nullptr, *squat = nullptr;
    DifferentDeviceEvent* event = nullptr;
    std::string fired, invoked;
};

TEST_F(DifferentDeviceEventTest, TheAlternativeOfTheScreensClassIsShownAndItsListFired) {
    struct Case {
        int width, height;
        bool withTall;
        int index;
        bool tallActive, squatActive;
        const char* fired;
    };
    // The index and the fired list follow the screen, even when the object shown is a substitute:
    // the fourth row shows the squat object but fires the 9:16 list. 480 x 800 is 0.6 and not
    // exactly 10/16 = 0.625, so a class covers more than one exact ratio.
    const Case cases[] = {
        {540, 960, true, 2, true, false, "9x16 "},
        {480, 800, true, 4, false, true, "10x16 "},
        {320, 480, true, 0, true, false, "lowEnd "},   // no 2:3 object: the first that exists
        {540, 960, false, 2, false, true, "9x16 "},    // no 9:16 object: the first that exists
        {800, 800, true, 0, true, false, "lowEnd "},   // no class: index 0
    };
    for (const Case& c : cases) {
        const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
        // The callbacks append to this string, so text from the previous case must go first.
        fired.clear();
        MakeEventScene(c.width, c.height, c.withTall);
        RunFrames(1);
        EXPECT_EQ(event->DeviceIndex(), c.index) << size;
        EXPECT_EQ(tall->activeSelf(), c.tallActive) << size;
        EXPECT_EQ(squat->activeSelf(), c.squatActive) << size;
        EXPECT_EQ(fired, c.fired) << size;
        // Destroyed at once, so the next screen size does not meet the device manager that served
        // this one.
        engine().DestroyImmediate(&DeviceInfoManager::Instance->gameObject());
    }
}

TEST_F(DifferentDeviceEventTest, ChoosingHidesTheOtherAlternativesOfTheEntry) {
    MakeEventScene(480, 800);
    // Shown by hand beforehand, because the scene hides it and the test could not otherwise see
    // the component hide it.
    tall->SetActive(true);
    RunFrames(1);
    EXPECT_FALSE(tall->activeSelf());
    EXPECT_TRUE(squat->activeSelf());
}

TEST_F(DifferentDeviceEventTest, DeviceEventsFireTheClasssListOnlyWithAClass) {
    struct Case {
        int width, height;
        const char* invoked;
    };
    // 480 x 800 does have a class, but this entry has no callback in the 10:16 list, so nothing is
    // logged. 600 x 1024 is about 0.586 and counts as 10:17, which is about 0.588.
    const Case cases[] = {{540, 960, "9x16 "}, {600, 1024, "10x17 "}, {480, 800, ""}, {800, 800, ""}};
    for (const Case& c : cases) {
        invoked.clear();
        MakeEventScene(c.width, c.height);
        event->InvokeDeviceEvent();
        EXPECT_EQ(invoked, c.invoked) << c.width << " x " << c.height;
        // The list holds one entry, so 0 is the only valid index.
        event->InvokeDeviceEvent(3);  // no such entry: refused, not a crash
        EXPECT_EQ(invoked, c.invoked);
        engine().DestroyImmediate(&DeviceInfoManager::Instance->gameObject());
    }
    EXPECT_FALSE(LinesOf(engine::LogType::Error).empty());
}

TEST_F(DifferentDeviceEventTest, DisabledTriggerOnStartLeavesEverythingAsItIs) {
    MakeEventScene(540, 960);
    // Set after the scene is built and still in time, because the choice is made in the first
    // frame.
    event->DisabledTriggerOnStart = true;
    RunFrames(1);
    EXPECT_FALSE(tall->activeSelf());
    EXPECT_TRUE(fired.empty());
}

}  // namespace
