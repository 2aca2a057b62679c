/*
 * Wires the touch system to the drag mover, so that neither has to know how the other is set up in
 * the scene. Touch-in anchors the drag, holding moves the target and touch-out lets the object go.
 * It can also restart the game by reloading the active scene.
 */
#include "input/reference_manager.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "input/input_mouse_system.h"
#include "input/player_right_left_movement.h"
#include "input/soft_touch_button.h"

void ReferenceManager::OnStart() {
    // Both handles are set in the components' OnCreate, so this has to run after that, which is
    // why it is done in OnStart.
    playerRightLeftMovement = PlayerRightLeftMovement::instance;
    inputMouseSystem = InputMouseSystem::instance;
    PlayerRightLeftMovement* mover = playerRightLeftMovement.get();
    InputMouseSystem* input = inputMouseSystem.get();
    if (!mover || !input) {
        engine::Log::Warning("ReferenceManager: the drag mover and the touch system must both be in the scene; "
                             "dragging is not wired",
                             this);
        return;
    }
    // The button is optional. Without it the events below are still wired, but something else must
    // enable both touch and movement.
    if (SoftTouchButton* button = gameplayTouchEnableSoftTouchButton.get()) {
        button->ActionButtonFun.Add(mover, &PlayerRightLeftMovement::EnableRightLeftMovement);
        button->ActionButtonFun.Add(input, &InputMouseSystem::TouchEnable);
    }
    input->actionTouchIn.Add(mover, &PlayerRightLeftMovement::GetOldPos);
    input->actionTouchHolded.Add(mover, &PlayerRightLeftMovement::NewPosUpdate);
    // TouchDisable raises this event too, so switching touch off also detaches the object.
    input->actionTouchOut.Add(mover, &PlayerRightLeftMovement::ReleasePlayerChildAlone);
}

void ReferenceManager::RestartGame() {
    engine::SceneManager& scenes = engine::Engine::Current().scenes();
    const engine::Scene* scene = scenes.GetActiveScene();
    if (!scene) {
        engine::Log::Warning("ReferenceManager: no scene is loaded to restart", this);
        return;
    }
    // A scene outside the build list (tests, tools) can only be found by its name.
    if (scene->buildIndex >= 0) scenes.LoadScene(scene->buildIndex);
    else scenes.LoadScene(scene->name);
}
