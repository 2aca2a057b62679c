/*
 * Drives GlobalTouchController with scripted touches and checks which of its three lists is
 * called, with what position and index. MakeController builds the controller in a scene, Listen
 * hooks a recorder onto the lists, and Frame plays one input step and returns the calls of that
 * frame as text. Touch state lives in the input system and carries over from one Frame to the
 * next, so the steps of a test depend on their order. Enabling, resetting the listeners and
 * surviving a scene load are checked through the same recorder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "services/touch/global_touch_controller.h"
#include "support/engine_fixture.h"

namespace {

using com::velmor::gameplay::service::GlobalTouchController;
using engine::InputSystem;
using engine::Vector2;
using engine::Vector3;

// A controller made the way a scene makes it, and a record of every call its lists make.
class GlobalTouchControllerTest : public testing_support::EngineTest {
protected:
    // The field is set while the scene is being built, so that the controller finds it when it
    // wakes. The scene name lets a test load a second scene after the first.
    GlobalTouchController* MakeController(bool enableOnAwake, const std::string& scene = "Touch") {
        GlobalTouchController* made = nullptr;
        LoadTestScene(
            [&] {
                made = engine::SceneObject::Create("GlobalTouchController")->AddComponent<GlobalTouchController>();
                made->enableOnAwake = enableOnAwake;
            },
            scene);
        return made;
    }
    // Adds one recorder to each list. A second call without a reset in between would record each
    // touch twice.
    void Listen(GlobalTouchController& c) {
        c.OnTouchDown.Add([this](Vector3 p, int i) { Note("down", p, i); });
        c.OnTouch.Add([this](Vector3 p, int i) { Note("held", p, i); });
        c.OnTouchUp.Add([this](Vector3 p, int i) { Note("up", p, i); });
    }
    // Makes entries such as "down 1 300,400,0": the list, the index, then x, y and z. Coordinates
    // are cut to whole numbers, so tests should use whole positions.
    void Note(const char* what, Vector3 p, int i) {
        calls.push_back(std::string(what) + " " + std::to_string(i) + " " + std::to_string(int(p.x)) + "," +
                        std::to_string(int(p.y)) + "," + std::to_string(int(p.z)));
    }
    // One frame whose input is what `step` does to the input system.
    std::vector<std::string> Frame(std::function<void(InputSystem&)> step) {
        // Cleared first, so that the result holds this frame's calls only.
        calls.clear();
        input.Step(std::move(step));
        RunFrames(1);
        return calls;
    }

    engine::ScriptedInput input;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(GlobalTouchControllerTest, EachTouchGoesToTheListOfItsPhaseWithItsPlaceInTheFrameList) {
    GlobalTouchController* c = MakeController(true);
    Listen(*c);
    struct Step {
        const char* what;
        std::function<void(InputSystem&)> input;
        Calls expected;
    };
    // The steps form one story. A finger that lifts is still listed in that frame, so the second
    // finger keeps index 1 there. In the next frame it has moved up to index 0 although its finger
    // id is still 1. Still and moving touches both count as held, and a cancelled touch counts as
    // up.
    const Step steps[] = {
        {"two fingers down in one frame",
         [](InputSystem& in) {
             in.BeginTouch(0, {10.f, 20.f});
             in.BeginTouch(1, {300.f, 400.f});
         },
         {"down 0 10,20,0", "down 1 300,400,0"}},
        {"both held still", [](InputSystem&) {}, {"held 0 10,20,0", "held 1 300,400,0"}},
        {"still held the frame after", [](InputSystem&) {}, {"held 0 10,20,0", "held 1 300,400,0"}},
        {"the second moves", [](InputSystem& in) { in.MoveTouch(1, {310.f, 420.f}); },
         {"held 0 10,20,0", "held 1 310,420,0"}},
        {"the first lifts", [](InputSystem& in) { in.EndTouch(0); }, {"up 0 10,20,0", "held 1 310,420,0"}},
        {"the second is cancelled", [](InputSystem& in) { in.CancelTouch(1); }, {"up 0 310,420,0"}},
        {"no touches", [](InputSystem&) {}, {}},
    };
    for (const Step& s : steps) EXPECT_EQ(Frame(s.input), s.expected) << s.what;
}

TEST_F(GlobalTouchControllerTest, TheMouseIsNotATouch) {
    GlobalTouchController* c = MakeController(true);
    Listen(*c);
    input.Press({50.f, 60.f}).Move({70.f, 80.f}).Release();
    // One frame for each of the three scripted mouse steps.
    RunFrames(3);
    EXPECT_TRUE(calls.empty());
}

TEST_F(GlobalTouchControllerTest, ADisabledControllerCallsNothingAndAResetDropsEveryListener) {
    GlobalTouchController* c = MakeController(false);
    Listen(*c);
    // The touch begins while the controller is off. Its first phase is over by the time the
    // controller is enabled, so the next report is "held" and no "down" is made up for it.
    EXPECT_TRUE(Frame([](InputSystem& in) { in.BeginTouch(0, {1.f, 2.f}); }).empty()) << "off by enableOnAwake";

    c->EnableTouchController();
    EXPECT_EQ(Frame([](InputSystem&) {}), Calls{"held 0 1,2,0"});
    c->DisableTouchController(false);
    EXPECT_TRUE(Frame([](InputSystem&) {}).empty());
    c->EnableTouchController();
    EXPECT_EQ(Frame([](InputSystem&) {}), Calls{"held 0 1,2,0"}) << "listeners stay without a reset";

    c->DisableTouchController(true);
    c->EnableTouchController();
    EXPECT_TRUE(Frame([](InputSystem&) {}).empty()) << "a reset empties the lists";
    // Enabling does not bring back dropped listeners; they have to be added again.
    Listen(*c);
    EXPECT_EQ(Frame([](InputSystem& in) { in.EndTouch(0); }), Calls{"up 0 1,2,0"});
}

TEST_F(GlobalTouchControllerTest, TheFirstControllerSurvivesSceneLoadsAndASecondDestroysItself) {
    GlobalTouchController* first = MakeController(true, "First");
    ASSERT_EQ(GlobalTouchController::Instance.get(), first);
    // A handle lets the test see the second controller go without touching a dead pointer.
    engine::Handle<GlobalTouchController> second = MakeController(false, "Second");
    RunFrames(1);
    EXPECT_FALSE(second) << "the second copy is gone";
    ASSERT_EQ(GlobalTouchController::Instance.get(), first) << "the first kept its place across the load";
    Listen(*first);
    EXPECT_EQ(Frame([](InputSystem& in) { in.BeginTouch(0, {5.f, 6.f}); }), Calls{"down 0 5,6,0"})
        << "the first is still enabled: the second's enableOnAwake applied only to itself";
}

}  // namespace
