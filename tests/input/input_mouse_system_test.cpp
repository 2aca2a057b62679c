/*
 * Drives InputMouseSystem with a scripted pointer and checks the touch events, the measured
 * movement, the swipes and the on/off switch. Each action appends its word to one shared list, so
 * a test reads the order of different events from a single sequence. Script steps are only queued
 * when called and take effect as frames run, which is why every script is followed by RunFrames or
 * Play before anything is checked.
 */
#include "input/input_mouse_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/screen.h"
#include "engine/input/scripted_input.h"
#include "support/engine_fixture.h"

using engine::ScriptedInput;
using engine::Vector2;

namespace {

// Each test starts with touch already enabled and every action recorded.
class TouchInputTest : public testing_support::EngineTest {
protected:
    TouchInputTest() {
        // The width of 540 is the unit of the expected values: 54 pixels are 0.1 of a screen
        // width.
        engine::Screen::SetSize(540, 960);
        CaptureDebugLines();
        LoadTestScene([this] { input = engine::SceneObject::Create("Input")->AddComponent<InputMouseSystem>(); });
        input->swipeThreshold = 0.2f;  // 108 pixels
        Record(input->actionTouchIn, "in");
        Record(input->actionTouchHolded, "held");
        Record(input->actionTouchOut, "out");
        Record(input->actionSwipeRight, "right");
        Record(input->actionSwipeLeft, "left");
        // Touch is still off during this first frame; it is switched on only afterwards.
        RunFrames(1);
        input->TouchEnable();
    }

    // `what` is captured by value because the parameter is gone when the action fires.
    void Record(engine::ActionList<>& list, std::string what) {
        list.Add([this, what] { events.push_back(what); });
    }
    // Runs the frames queued so far.
    void Play() {
        while (!script.done()) RunFrames(1);
    }

    ScriptedInput script;
    InputMouseSystem* input = nullptr;
    std::vector<std::string> events;
};

TEST_F(TouchInputTest, StartHookAnnouncesTheSystemAndTouchStartsOff) {
    EXPECT_TRUE(Logged("InputSysOriginal"));
    EXPECT_EQ(InputMouseSystem::instance.get(), input);
    // The fixture enabled its own system, so a second one is needed to see the initial state.
    auto* fresh = engine::SceneObject::Create("Another")->AddComponent<InputMouseSystem>();
    EXPECT_FALSE(fresh->TouchEnabledOrNot());
}

TEST_F(TouchInputTest, TouchRaisesInThenHeldEveryFrameThenOut) {
    script.Press({100.f, 100.f});
    RunFrames(1);
    // The frame of the press raises both events, not "in" alone.
    EXPECT_EQ(events, (std::vector<std::string>{"in", "held"}));
    EXPECT_TRUE(input->MouseTappedOrNot());
    script.Move({154.f, 127.f}).Release();
    Play();
    // The move frame adds the second "held"; the release frame adds "out" without another "held".
    EXPECT_EQ(events, (std::vector<std::string>{"in", "held", "held", "out"}));
    EXPECT_FALSE(input->MouseTappedOrNot());
}

TEST_F(TouchInputTest, MovementIsMeasuredInScreenWidthsOnBothAxes) {
    script.Press({100.f, 100.f}).Move({154.f, 127.f});
    Play();
    EXPECT_EQ(input->mouseProgression, Vector2(54.f, 27.f));
    EXPECT_FLOAT_EQ(input->mouseVelocity.x, 0.1f);
    // Height is divided by the width too: 27 / 540 = 0.05, whereas 27 / 960 would give about
    // 0.028.
    EXPECT_FLOAT_EQ(input->mouseVelocity.y, 0.05f);
    EXPECT_FLOAT_EQ(input->mouseProgressionWRTScreen.x, 0.1f);
    EXPECT_FLOAT_EQ(input->mouseProgressionWRTScreen.y, 0.05f);

    // Velocity is this frame's change only; progression keeps the whole travel.
    script.Move({208.f, 127.f});
    Play();
    EXPECT_FLOAT_EQ(input->mouseVelocity.x, 0.1f);
    EXPECT_FLOAT_EQ(input->mouseVelocity.y, 0.f);
    // Both moves add up: (208 - 100) / 540 = 0.2.
    EXPECT_FLOAT_EQ(input->mouseProgressionWRTScreen.x, 0.2f);

    script.Release();
    Play();
    EXPECT_EQ(input->mouseVelocity, Vector2::zero());
    EXPECT_EQ(input->oldPos, input->newPos);
}

TEST_F(TouchInputTest, AFingerOnAPhoneDrivesThePrimaryPointer) {
    ScriptedInput finger(ScriptedInput::Pointer::Touch);
    finger.Drag({10.f, 10.f}, {64.f, 10.f}, 2);
    while (!finger.done()) RunFrames(1);
    EXPECT_EQ(events.front(), "in");
    EXPECT_EQ(events.back(), "out");
    // The 54 pixels of travel can still be read after the finger has lifted.
    EXPECT_FLOAT_EQ(input->mouseProgressionWRTScreen.x, 0.1f);
}

TEST_F(TouchInputTest, WhileDisabledThePollDoesNothingAtAll) {
    input->TouchDisable();
    events.clear();
    // An odd value no movement here would give shows that the disabled poll neither updates nor
    // clears it.
    input->mouseProgressionWRTScreen = {7.f, 7.f};
    script.Press({0.f, 0.f}).Move({300.f, 0.f}).Release();
    Play();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(input->mouseProgressionWRTScreen, Vector2(7.f, 7.f));
    EXPECT_FALSE(input->MouseTappedOrNot());
}

TEST_F(TouchInputTest, SwipeFiresOncePerTouchInTheDirectionOfTheTravel) {
    struct Case {
        const char* name;
        std::vector<Vector2> path;  // after the press at (200, 0)
        std::vector<std::string> swipes;
    };
    // Travel counts from the press at x = 200 against a threshold of 108 pixels: 309 gives 109 and
    // fires, 308 gives exactly 108 and does not. In the last case the finger ends 200 pixels to
    // the left, but the touch has already spent its one swipe on "right".
    const Case cases[] = {
        {"right past the threshold", {{250.f, 0.f}, {309.f, 0.f}, {400.f, 0.f}}, {"right"}},
        {"left past the threshold", {{91.f, 0.f}}, {"left"}},
        {"exactly at the threshold", {{308.f, 0.f}}, {}},
        {"vertical travel only", {{200.f, 500.f}}, {}},
        {"right, then back far left", {{320.f, 0.f}, {0.f, 0.f}}, {"right"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        script.Press({200.f, 0.f});
        for (Vector2 p : c.path) script.Move(p);
        script.Release();
        Play();
        std::vector<std::string> swipes;
        // The touch events share the list, so only the swipes are picked out for comparison.
        for (const auto& e : events)
            if (e == "right" || e == "left") swipes.push_back(e);
        EXPECT_EQ(swipes, c.swipes);
    }
}

TEST_F(TouchInputTest, DownAndUpInOneFrameRaiseInThenOutInThatFrame) {
    script.Click({50.f, 50.f});
    RunFrames(1);
    // No "held" appears, because the touch is already over within the frame that began it.
    EXPECT_EQ(events, (std::vector<std::string>{"in", "out"}));
    EXPECT_FALSE(input->MouseTappedOrNot());
}

TEST_F(TouchInputTest, DisablingDuringATouchEndsItOnceAndTheLaterReleaseIsSilent) {
    script.Press({50.f, 50.f});
    RunFrames(1);
    input->TouchDisable();
    EXPECT_FALSE(input->MouseTappedOrNot());
    EXPECT_FALSE(input->TouchEnabledOrNot());
    script.Move({80.f, 50.f}).Release();
    Play();
    // There is one "out" for the whole touch; the scripted release after the disable must not add
    // a second.
    EXPECT_EQ(events, (std::vector<std::string>{"in", "held", "out"}));
}

}  // namespace
