/*
 * Drives pointer, touch and key input and checks what game code reads back, frame by frame. Input
 * comes either from a ScriptedInput, which plays its steps as frames run, or from direct calls on
 * the InputSystem; RunFrames then ticks the scene, and a probe component notes button edges and
 * position during its tick. Events given between two frames become visible in the next one, so
 * each test feeds input first, runs frames and then reads Input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/world/world_matchers.h"
#include "support/engine_fixture.h"

using namespace engine;
using world_testing::Near;

namespace {

// Records what the game would see of the pointer in each frame's tick.
class PointerProbe : public Component {
public:
    std::vector<std::string> frames;
    std::vector<Vector3> positions;
    void OnTick() override {
        std::string s;
        if (Input::GetMouseButtonDown(0)) s += "down ";
        if (Input::GetMouseButton(0)) s += "held ";
        if (Input::GetMouseButtonUp(0)) s += "up ";
        // Drops the trailing space. The dash keeps one entry per frame even when nothing happened,
        // so index and frame number stay in step.
        frames.push_back(s.empty() ? "-" : s.substr(0, s.size() - 1));
        positions.push_back(Input::mousePosition());
    }
};

class InputTest : public testing_support::EngineTest {
protected:
    PointerProbe* probe = nullptr;
    void SetUp() override {
        // Added while the scene loads, so it ticks from the first frame a test runs and its record
        // has no gap at the start.
        LoadTestScene([this] { probe = SceneObject::Create("probe")->AddComponent<PointerProbe>(); });
    }
};

TEST_F(InputTest, ScriptedPointerActionsGiveDownHeldAndUpEdges) {
    using Frames = std::vector<std::string>;
    // The script is a plain function pointer, so the lambdas in the table cannot capture anything.
    struct Case {
        const char* what;
        void (*script)(ScriptedInput&);
        Frames expected;
    };
    const Case cases[] = {
        {"tap", [](ScriptedInput& s) { s.Tap({10, 20}); }, {"down held", "up", "-"}},
        {"click in one frame", [](ScriptedInput& s) { s.Click({10, 20}); }, {"down up", "-", "-"}},
        {"press, hold, release", [](ScriptedInput& s) { s.Press({1, 1}).Wait(2).Release(); },
         {"down held", "held", "held", "up"}},
        {"drag over 3 frames", [](ScriptedInput& s) { s.Drag({0, 0}, {30, 0}, 3); },
         {"down held", "held", "held", "held", "up"}},
    };
    for (const auto& c : cases) {
        // One probe serves all cases, so its record is cleared here, and every script has to end
        // with the button released or the next case would start with it held.
        probe->frames.clear();
        // The script is never passed to RunFrames; being constructed is enough for the frames to
        // play it.
        ScriptedInput script;
        c.script(script);
        // The length of the expected list sets how many frames run, and the script must be
        // finished within exactly those.
        RunFrames(static_cast<int>(c.expected.size()));
        EXPECT_EQ(probe->frames, c.expected) << c.what;
        EXPECT_TRUE(script.done());
    }
}

TEST_F(InputTest, DraggingAlongAPathMovesEvenlyAndEndsAtTheLastPoint) {
    ScriptedInput script;
    // The path is 80 long, so 4 steps move 20 each and the second one lands on the corner. With
    // the press before and the release after, that makes 6 frames, and the release stays at the
    // last point.
    script.DragPath({{0, 0}, {40, 0}, {40, 40}}, 4);
    RunFrames(6);
    ASSERT_EQ(probe->positions.size(), 6u);
    const Vector3 expected[] = {{0, 0, 0}, {20, 0, 0}, {40, 0, 0}, {40, 20, 0}, {40, 40, 0}, {40, 40, 0}};
    for (size_t i = 0; i < 6; ++i) EXPECT_TRUE(Near(probe->positions[i], expected[i])) << i;
    EXPECT_EQ(probe->frames.back(), "up");
}

TEST_F(InputTest, TouchesReportTheirPhasesInOrderAndDriveThePrimaryPointer) {
    InputSystem& in = engine().Service<InputSystem>();
    // Touches are listed in the order they began, not by finger id: 7 comes before 3.
    in.BeginTouch(7, {10, 10});
    in.BeginTouch(3, {50, 50});
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 3);
    EXPECT_EQ(probe->frames.back(), "down held");  // the first finger is the pointer

    in.MoveTouch(3, {55, 45});
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    // The delta is the movement since the previous frame: 55 - 50 and 45 - 50.
    EXPECT_TRUE(Near(Input::GetTouch(1).deltaPosition, {5, -5}));
    EXPECT_TRUE(Near(probe->positions.back(), {10, 10, 0}));  // a second finger does not move the pointer

    // A finished touch stays in the list for one more frame, so that its Ended or Canceled phase
    // can be read, and is gone in the frame after.
    in.EndTouch(7);
    in.CancelTouch(3);
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    EXPECT_EQ(probe->frames.back(), "up");
    RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ATouchThatBeginsAndEndsBetweenFramesIsStillSeen) {
    InputSystem& in = engine().Service<InputSystem>();
    in.BeginTouch(0, {5, 5});
    // Both events arrive before any frame. The touch list spreads them over two frames, Began and
    // then Ended, while the pointer shows both edges in the first one.
    in.EndTouch(0);
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(probe->frames.back(), "down up");
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ScriptedTouchesUseFingerZero) {
    ScriptedInput script(ScriptedInput::Pointer::Touch);
    // Begin, two moves and the end take four frames, hence the 1 + 3 run below.
    script.Drag({0, 0}, {0, 30}, 2);
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    RunFrames(3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Near(Input::GetTouch(0).position, {0, 30}));
}

TEST_F(InputTest, KeysHaveEdgesAndBadQueriesAreHarmless) {
    ScriptedInput script;
    // The press falls in frame 1, the wait fills frame 2 and the release comes in frame 3.
    script.KeyPress(KeyCode::P).Wait(1).KeyRelease(KeyCode::P);
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::P));
    EXPECT_TRUE(Input::GetKey(KeyCode::P));
    EXPECT_FALSE(Input::GetKey(KeyCode::F));
    RunFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::P));
    EXPECT_TRUE(Input::GetKey(KeyCode::P));
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::P));
    EXPECT_FALSE(Input::GetKey(KeyCode::P));

    // Out-of-range queries answer false or a default Touch instead of failing; the log check at
    // the end asks for at least one error among them, not one for each.
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetKey(KeyCode::Count));
    const Touch none = Input::GetTouch(3);
    EXPECT_EQ(none.fingerId, 0);
    EXPECT_FALSE(LinesOf(LogType::Error).empty());
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverythingHeld) {
    InputSystem& in = engine().Service<InputSystem>();
    in.PressMouseButton(0);
    in.PressKey(KeyCode::Space);
    in.BeginTouch(1, {1, 1});
    RunFrames(1);
    // The button and the key get normal up edges in the next frame, but the touch ends as
    // Canceled, so game code can tell it from a lifted finger.
    in.ReleaseAll();
    RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

}  // namespace
