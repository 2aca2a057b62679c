/*
 * Turns a win or a loss into a stored result, an immediate call to the matching listeners and two
 * timed state changes. SetLevelResultTo does only the first two; the success and fail methods add
 * the timing.
 */
#include "flow/level_result_evaluation_system.h"

#include "engine/core/statics.h"
#include "engine/log/log.h"
#include "flow/game_states_control.h"

engine::Handle<LevelResultEvaluationSystem> LevelResultEvaluationSystem::instance;
ENGINE_STATIC_RESET({ LevelResultEvaluationSystem::instance = nullptr; });

namespace {
// Success shows its end panel soon; a failure lingers so the player sees what went wrong.
constexpr float kSuccessToLevelResult = 0.f;
// Delays to levelEnd count from the moment the result is set, not from levelResult. A failure
// reaches levelResult after 1 second and levelEnd after 2.5, leaving 1.5 seconds between them.
constexpr float kSuccessToLevelEnd = 1.5f;
constexpr float kFailToLevelResult = 1.f;
constexpr float kFailToLevelEnd = 2.5f;
}  // namespace

void LevelResultEvaluationSystem::OnCreate() { instance = this; }

void LevelResultEvaluationSystem::SetLevelResultTo(LevelResultType l) {
    // Stored before the lists run, so listeners read the new result.
    levelResultCurrent = l;
    if (l == LevelResultType::Fail) actionLevelFail.Invoke();
    else actionLevelSuccess.Invoke();
}

void LevelResultEvaluationSystem::SetLevelResultToSuccess() {
    SetLevelResultTo(LevelResultType::Success);
    ScheduleResultStates(kSuccessToLevelResult, kSuccessToLevelEnd);
}

void LevelResultEvaluationSystem::SetLevelResultToFail() {
    SetLevelResultTo(LevelResultType::Fail);
    ScheduleResultStates(kFailToLevelResult, kFailToLevelEnd);
}

void LevelResultEvaluationSystem::ScheduleResultStates(float toLevelResult, float toLevelEnd) {
    GameStatesControl* machine = GameStatesControl::instance.get();
    if (!machine) {
        engine::Log::Error("Level result set, but there is no GameStatesControl to move to levelResult");
        return;
    }
    // Both waits start now and run side by side, so toLevelEnd must stay the larger one to keep
    // the states in order.
    machine->ChangeGameStateToDelayed(machine->levelResult.get(), toLevelResult);
    machine->ChangeGameStateToDelayed(machine->levelEnd.get(), toLevelEnd);
}
