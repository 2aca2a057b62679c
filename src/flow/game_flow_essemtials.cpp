/*
 * Wires input to the level loop and passes on the outcome of the rescue. At start it subscribes
 * touch and dragging to gamePlay's entry list, which switches them on, and to the path search's
 * solved list, which switches them off. Later calls hand a success to LevelResultEvaluationSystem,
 * which schedules the closing states.
 */
#include "flow/game_flow_essemtials.h"

#include "board/path_finding_system_on_grid_tamrik.h"
#include "engine/core/statics.h"
#include "engine/log/log.h"
#include "flow/current_level_values.h"
#include "flow/game_states_control.h"
#include "flow/level_result_evaluation_system.h"
#include "input/input_mouse_system.h"
#include "input/player_right_left_movement.h"

using engine::Log;

engine::Handle<GameFlowEssemtials> GameFlowEssemtials::instance;
ENGINE_STATIC_RESET({ GameFlowEssemtials::instance = nullptr; });

void GameFlowEssemtials::OnCreate() { instance = this; }

void GameFlowEssemtials::OnStart() {
    InputMouseSystem* touch = InputMouseSystem::instance.get();
    PlayerRightLeftMovement* drag = PlayerRightLeftMovement::instance.get();
    // A missing input part is logged but does not stop the wiring; the one that exists is still
    // connected below.
    if (!touch || !drag)
        Log::Error("GameFlowEssemtials needs InputMouseSystem and PlayerRightLeftMovement in the scene");

    GameStatesControl* machine = GameStatesControl::instance.get();
    if (machine && machine->gamePlay) {
        // The subscription sits on the state's list, so input comes back on with each entry into
        // gamePlay, not just the first.
        if (touch) machine->gamePlay->actionOnStateTrigger.Add(touch, &InputMouseSystem::TouchEnable);
        if (drag) machine->gamePlay->actionOnStateTrigger.Add(drag, &PlayerRightLeftMovement::EnableRightLeftMovement);
    } else {
        Log::Error("GameFlowEssemtials found no gamePlay state; touch will never switch on");
    }

    // The search is reached through CurrentLevelValues because all levels share it, so subscribing
    // once at start covers later levels too.
    CurrentLevelValues* level = CurrentLevelValues::instance.get();
    PathFindingSystemOnGridTamrik* search = level ? level->pathFindingSystemOnGridTamrik.get() : nullptr;
    if (!search) {
        Log::Error("GameFlowEssemtials found no path search; touch will stay on after a solution");
        return;
    }
    if (drag) search->actionOnSolvingPath.Add(drag, &PlayerRightLeftMovement::DisableRightLeftMovement);
    if (touch) search->actionOnSolvingPath.Add(touch, &InputMouseSystem::TouchDisable);
}

void GameFlowEssemtials::LevelResultSuccessDefine() {
    if (LevelResultEvaluationSystem* result = LevelResultEvaluationSystem::instance.get())
        result->SetLevelResultToSuccess();
    else
        Log::Error("The level was won, but there is no LevelResultEvaluationSystem to record it");
}

void GameFlowEssemtials::ConfettiPlay() {
    // Confetti is optional: with no particle system set, the call does nothing.
    if (engine::ParticleSystem* confetti = confettiParticle.get()) confetti->Play();
}
