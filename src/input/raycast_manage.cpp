/*
 * Connects touch-in to picking, and limits picking to the time between the gamePlay state's
 * trigger and the path being solved. A picked chunk becomes the drag mover's object, which the
 * mover then moves on its own.
 */
#include "input/raycast_manage.h"

#include "board/ice_tile_chunk.h"
#include "board/path_finding_system_on_grid_tamrik.h"
#include "engine/log/log.h"
#include "flow/current_level_values.h"
#include "flow/game_states_control.h"
#include "input/input_mouse_system.h"
#include "input/player_right_left_movement.h"
#include "input/raycast_system_tamrik.h"

// Each of the three connections is made independently, so a missing part costs a warning and only
// its own function. Without the gamePlay state, raycastAllowed keeps its initial false until
// something else sets it.
void RaycastManage::OnStart() {
    if (InputMouseSystem* input = InputMouseSystem::instance.get())
        input->actionTouchIn.Add(this, &RaycastManage::RaycastOnClick);
    else
        engine::Log::Warning("RaycastManage: no InputMouseSystem in the scene, so taps pick nothing", this);

    GameStatesControl* states = GameStatesControl::instance.get();
    if (GameState* gamePlay = states ? states->gamePlay.get() : nullptr)
        gamePlay->actionOnStateTrigger.Add(this, &RaycastManage::EnableRayCastClick);
    else
        engine::Log::Warning("RaycastManage: no gamePlay state to switch picking on", this);

    CurrentLevelValues* level = CurrentLevelValues::instance.get();
    if (PathFindingSystemOnGridTamrik* search = level ? level->pathFindingSystemOnGridTamrik.get() : nullptr)
        search->actionOnSolvingPath.Add(this, &RaycastManage::DisbleRayCastClick);
    else
        engine::Log::Warning("RaycastManage: no path search to switch picking off when solved", this);
}

void RaycastManage::RaycastOnClick() {
    if (!raycastAllowed) return;
    RaycastSystemTamrik* raycast = RaycastSystemTamrik::instance.get();
    if (!raycast) return;
    engine::SceneObject* go = raycast->RaycastOnMouseClick();
    // A hit on anything without an IceTileChunk counts as no pick and leaves the mover's current
    // object alone.
    IceTileChunk* chunk = go ? go->GetComponent<IceTileChunk>() : nullptr;
    if (!chunk) return;
    // The mover takes its anchor again here, so it does not matter whether its own touch-in
    // listener ran before this one. Attaching first also means that GetItClicked finds the chunk
    // already on the mover.
    if (PlayerRightLeftMovement* mover = PlayerRightLeftMovement::instance.get()) mover->SetThePlayerChildAs(go);
    chunk->GetItClicked();
}
