/*
 * Publishes the rowing character through a static handle and has menu idle switch its row flag
 * off.
 */
#include "rescue/player_anim_controller.h"

#include "engine/core/statics.h"
#include "flow/game_states_control.h"

engine::Handle<PlayerAnimController> PlayerAnimController::instance;
ENGINE_STATIC_RESET({ PlayerAnimController::instance = nullptr; });

void PlayerAnimController::OnCreate() { instance = this; }

void PlayerAnimController::OnStart() {
    GameStatesControl* machine = GameStatesControl::instance.get();
    // The cast gives the target the same type as the class whose method is added.
    if (machine && machine->menuIdle)
        machine->menuIdle->actionOnStateTrigger.Add(static_cast<CharacterAnimController*>(this),
                                                    &CharacterAnimController::AnimRowOff);
}
