#pragma once
#include "engine/core/action_list.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "flow/game_state.h"

// The level loop's state machine. It starts on its own first tick and afterwards moves only
// when asked: by a UI button, by the level result, or by its own chaining on entry.
class GameStatesControl : public engine::Component {
public:
    static engine::Handle<GameStatesControl> instance;

    engine::Handle<GameState> gameStateCurrent;
    // Designer-set, in the canonical order the entry dispatch compares them.
    engine::Handle<GameState> initialization;
    engine::Handle<GameState> menuIdle;
    engine::Handle<GameState> gameStart;
    engine::Handle<GameState> levelStart;
    engine::Handle<GameState> gamePlay;
    engine::Handle<GameState> levelResult;
    engine::Handle<GameState> levelEnd;

    engine::ActionList<> actionLevelStartAnalyticsCall;
    engine::ActionList<> actionLevelCompletedAnalyticsCall;
    engine::ActionList<> actionLevelFailedAnalyticsCall;
    engine::ActionList<int> actionOnNewStateIndex;

    void ChangeGameStateTo(GameState* state);
    void ChangeGameStateToDelayed(GameState* state, float f);
    void InitialTasks();
    void AssignFuntionsOfUi();
    void LevelStartOrRestartAnalyticsCall();
    void LevelSuccededOrFailAnalyticsCall();

    void OnCreate() override;
    void OnStart() override;
    void OnTick() override;

private:
    // One entry and its chaining; false when a failure inside a list ended it, which also ends
    // every change it is nested in, as an error escaping the lists would.
    bool Enter(GameState* state);
    engine::SteppedRoutine ChangeStateRoutine(engine::Handle<GameState> state, float f);
    // True when `state` dispatches as `canonical`: equal indices, so a duplicate index acts as
    // the state that comes first in the canonical order.
    static bool DispatchesAs(const GameState& state, const engine::Handle<GameState>& canonical);

    bool init = false;
};
