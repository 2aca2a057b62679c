/*
 * Drives the level loop by entering one state at a time. An entry records the state, announces its
 * index, runs the entry list of the state it dispatches as and may go straight on to the next.
 * With auto start on, initialization runs through menuIdle, gameStart and levelStart to gamePlay
 * inside a single call. gamePlay, levelResult and levelEnd chain no further, so leaving them takes
 * another request, direct or delayed.
 */
#include "flow/game_states_control.h"

#include "engine/core/statics.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "flow/game_management_main.h"
#include "flow/level_result_evaluation_system.h"
#include "flow/ui_panels_control_according_to_states.h"

using engine::Handle;
using engine::Log;

Handle<GameStatesControl> GameStatesControl::instance;
ENGINE_STATIC_RESET({ GameStatesControl::instance = nullptr; });

void GameStatesControl::OnCreate() { instance = this; }

void GameStatesControl::OnStart() {
    // The panel list is prepared before the panels are subscribed to state changes.
    InitialTasks();
    AssignFuntionsOfUi();
}

void GameStatesControl::OnTick() {
    if (init) return;
    // Set before the change, so the loop starts only once even when a list fails during this first
    // entry.
    init = true;
    ChangeGameStateTo(initialization.get());
}

void GameStatesControl::InitialTasks() {
    UiPanelsControlAccordingToStates* panels = UiPanelsControlAccordingToStates::instance.get();
    if (!panels) return;  // a scene without state panels
    panels->PreparePanelStatesList();
    panels->gameStatesControl = this;
}

void GameStatesControl::AssignFuntionsOfUi() {
    if (UiPanelsControlAccordingToStates* panels = UiPanelsControlAccordingToStates::instance.get())
        actionOnNewStateIndex.Add(panels, &UiPanelsControlAccordingToStates::AppearPanelState);
}

// Indices are compared, not objects. If menuIdle and gameStart both had index 1, entering
// gameStart would run menuIdle's list and chaining.
bool GameStatesControl::DispatchesAs(const GameState& state, const Handle<GameState>& canonical) {
    // A missing designer reference matches nothing rather than crashing the level.
    return canonical && state.index == canonical->index;
}

void GameStatesControl::ChangeGameStateTo(GameState* state) { Enter(state); }

bool GameStatesControl::Enter(GameState* state) {
    if (!state) {
        Log::Error("ChangeGameStateTo was given no state; check the seven state references");
        // Counts as success, so a missing reference does not cut off the caller: with no gamePlay
        // state, levelStart still sends its analytics call.
        return true;
    }
    // Entering the current state again does nothing, so its list does not run twice in a row.
    if (gameStateCurrent.get() == state) return true;
    // Recorded before any listener runs, so listeners already see the new state as current.
    gameStateCurrent = state;
    // Panels hear of the index before the state's own list runs and before any chained entry.
    if (!actionOnNewStateIndex.Invoke(state->index)) return false;

    if (DispatchesAs(*state, initialization)) {
        return initialization->actionOnStateTrigger.Invoke() && Enter(menuIdle.get());
    } else if (DispatchesAs(*state, menuIdle)) {
        if (!menuIdle->actionOnStateTrigger.Invoke()) return false;
        // Read after menuIdle's listeners, so a listener that changes the stored switch affects
        // this very entry.
        bool autoStart = GameManagementMain::instance
                             ? GameManagementMain::instance->AutoGameStartAtMenuIdleOrNot()
                             : engine::PreferenceStore::GetInt(kAutoGameStartAtMenuIdleKey, 0) > 0;
        return !autoStart || Enter(gameStart.get());
    } else if (DispatchesAs(*state, gameStart)) {
        return gameStart->actionOnStateTrigger.Invoke() && Enter(levelStart.get());
    } else if (DispatchesAs(*state, levelStart)) {
        // The analytics call comes last, once gamePlay has been entered and its listeners have
        // run.
        return levelStart->actionOnStateTrigger.Invoke() && Enter(gamePlay.get()) &&
               actionLevelStartAnalyticsCall.Invoke();
    } else if (DispatchesAs(*state, gamePlay)) {
        return gamePlay->actionOnStateTrigger.Invoke();
    } else if (DispatchesAs(*state, levelResult)) {
        if (!levelResult->actionOnStateTrigger.Invoke()) return false;
        LevelSuccededOrFailAnalyticsCall();
    } else if (DispatchesAs(*state, levelEnd)) {
        return levelEnd->actionOnStateTrigger.Invoke();
    }
    // Also reached by a state whose index matches none of the seven: its index was announced, but
    // its own entry list is not run.
    return true;
}

void GameStatesControl::ChangeGameStateToDelayed(GameState* state, float f) {
    // Each call starts its own routine and cancels no earlier one, so several delayed changes can
    // be pending together.
    StartRoutine(ChangeStateRoutine(Handle<GameState>(state), f));
}

engine::SteppedRoutine GameStatesControl::ChangeStateRoutine(Handle<GameState> state, float f) {
    co_await engine::WaitForSeconds{f};
    ChangeGameStateTo(state.get());
}

void GameStatesControl::LevelStartOrRestartAnalyticsCall() { actionLevelStartAnalyticsCall.Invoke(); }

void GameStatesControl::LevelSuccededOrFailAnalyticsCall() {
    // Without a result evaluation in the scene there is no result to report.
    if (!LevelResultEvaluationSystem::instance) return;
    // The result must be set before levelResult is entered; it starts as Success, so an entry
    // without one reports a completed level.
    switch (LevelResultEvaluationSystem::instance->levelResultCurrent) {
        case LevelResultEvaluationSystem::LevelResultType::Fail:
            actionLevelFailedAnalyticsCall.Invoke();
            break;
        case LevelResultEvaluationSystem::LevelResultType::Success:
            actionLevelCompletedAnalyticsCall.Invoke();
            break;
    }
}
