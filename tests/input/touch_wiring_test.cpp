/*
 * Joins an InputMouseSystem, a PlayerRightLeftMovement and a ReferenceManager in a small scene and
 * checks that the links made at start work: scripted touches drag an object, and a soft button
 * turns dragging and touch on. Build creates the scene and runs one frame, after which the tests
 * reach the components through the fixture's pointers. The restart test sets up its own scene list
 * instead and checks that the loaded scene's objects are replaced.
 */
#include "input/reference_manager.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/camera/screen.h"
#include "engine/input/scripted_input.h"
#include "input/input_mouse_system.h"
#include "input/player_right_left_movement.h"
#include "input/soft_touch_button.h"
#include "support/engine_fixture.h"

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace {

class TouchWiringTest : public testing_support::EngineTest {
protected:
    // The button is assigned inside the scene callback, ahead of the frame run at the end, so it
    // is already in place when that frame runs. Without withButton the pointer stays null.
    void Build(bool withButton) {
        LoadTestScene([&] {
            input = SceneObject::Create("Input")->AddComponent<InputMouseSystem>();
            mover = SceneObject::Create("Mover")->AddComponent<PlayerRightLeftMovement>();
            wiring = SceneObject::Create("References")->AddComponent<ReferenceManager>();
            if (withButton) {
                auto* buttonObject = SceneObject::Create("PlayButton");
                button = buttonObject->AddComponent<SoftTouchButton>();
                button->buttonAnim = buttonObject->AddComponent<engine::Animator>();
                wiring->gameplayTouchEnableSoftTouchButton = button;
            }
            dragged = SceneObject::Create("Dragged");
        });
        mover->dragSensitivity = 1.f;
        // Limits of -10 to 10 lie far outside the positions used here, so no clamping disturbs the
        // expected numbers.
        mover->maxRightLeft = mover->maxFrontBack = {-10.f, 10.f};
        RunFrames(1);
    }

    engine::ScriptedInput finger;
    InputMouseSystem* input = nullptr;
    PlayerRightLeftMovement* mover = nullptr;
    ReferenceManager* wiring = nullptr;
    SoftTouchButton* button = nullptr;
    SceneObject* dragged = nullptr;
};

TEST_F(TouchWiringTest, StartHookFindsBothSingletonsAndDrivesTheMoverFromTouches) {
    Build(false);
    EXPECT_EQ(wiring->inputMouseSystem.get(), input);
    EXPECT_EQ(wiring->playerRightLeftMovement.get(), mover);
    input->TouchEnable();
    mover->EnableRightLeftMovement();
    dragged->transform().SetLocalPosition({1.f, 0.f, 1.f});
    mover->playerChildSideMove = dragged;  // held without GetOldPos: touch-in must read the start

    // Both distances are fractions of the screen's width: half of it takes x from 1 to 1.5, and a
    // quarter of it upwards takes z from 1 to 1.25.
    const float width = static_cast<float>(engine::Screen::width());
    finger.Press({100.f, 100.f}).Move({100.f + width * 0.5f, 100.f + width * 0.25f});
    while (!finger.done()) RunFrames(1);
    EXPECT_EQ(mover->oldPos, Vector3(1.f, 0.f, 1.f));
    EXPECT_NEAR(mover->newPos.x, 1.5f, 1e-5f);
    EXPECT_NEAR(mover->newPos.z, 1.25f, 1e-5f);

    finger.Release();
    RunFrames(1);
    EXPECT_FALSE(mover->playerChildSideMove);
}

TEST_F(TouchWiringTest, GameplayButtonSwitchesDraggingThenTouchOnWhenPressed) {
    Build(true);
    EXPECT_FALSE(input->TouchEnabledOrNot());
    EXPECT_FALSE(button->touched);
    button->OnPointerDown({});
    EXPECT_TRUE(mover->rightLeftAllowed);
    EXPECT_TRUE(input->TouchEnabledOrNot());
    EXPECT_EQ(button->buttonAnim->triggerCount("Pressed"), 1);
    // The count stays at 1 because only the press fires the trigger, not the release.
    button->OnPointerUp({});
    EXPECT_EQ(button->buttonAnim->triggerCount("Pressed"), 1);
}

TEST_F(TouchWiringTest, ButtonWithoutAnimationStillActs) {
    Build(true);
    engine::DestroyImmediate(button->buttonAnim.get());
    int presses = 0;
    button->ActionButtonFun.Add([&] { ++presses; });
    button->OnPointerDown({});
    EXPECT_EQ(presses, 1);
}

TEST_F(TouchWiringTest, RestartReloadsTheLoadedScene) {
    engine::Handle<SceneObject> marker;
    engine().scenes().SetBuildList({{"Game", [&] {
                                         marker = SceneObject::Create("Marker");
                                         SceneObject::Create("References")->AddComponent<ReferenceManager>();
                                     }}});
    engine().scenes().LoadSceneNow(0);
    // Copied before the restart, because loading the scene again runs the callback and overwrites
    // marker. The old handle must then turn false while marker names the new object.
    const engine::Handle<SceneObject> first = marker;
    RunFrames(1);
    SceneObject::Find("References")->GetComponent<ReferenceManager>()->RestartGame();
    RunFrames(1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(marker);
    EXPECT_EQ(engine().scenes().GetActiveScene()->name, "Game");
}

}  // namespace
