/*
 * Switches the listed objects off on either level result and on again when the idle menu state
 * triggers, through callbacks added once at start; a system absent at that moment gets no
 * callbacks.
 */
#include "flow/result_banner_room.h"

#include "flow/game_state.h"
#include "flow/game_states_control.h"
#include "flow/level_result_evaluation_system.h"

void ResultBannerRoom::OnStart() {
    if (LevelResultEvaluationSystem* result = LevelResultEvaluationSystem::instance.get()) {
        result->actionLevelSuccess.Add(this, &ResultBannerRoom::Hide);
        result->actionLevelFail.Add(this, &ResultBannerRoom::Hide);
    }
    if (GameStatesControl* machine = GameStatesControl::instance.get(); machine && machine->menuIdle)
        machine->menuIdle->actionOnStateTrigger.Add(this, &ResultBannerRoom::ShowAgain);
}

void ResultBannerRoom::Show(bool shown) {
    for (const auto& o : madeRoomFor)
        if (o) o->SetActive(shown);
}
