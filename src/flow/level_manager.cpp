/*
 * Follows the state machine and passes its steps on with the level index. Entering menuIdle first
 * refreshes the current level record and then runs the two initialization lists; entering gamePlay
 * sends the level start and the completion value. The subscriptions are made once, in OnStart, and
 * need both states to be set.
 */
#include "flow/level_manager.h"

#include "engine/core/statics.h"
#include "engine/log/log.h"
#include "flow/game_management_main.h"
#include "flow/game_states_control.h"
#include "flow/level_values_current.h"

engine::Handle<LevelManager> LevelManager::instance;
ENGINE_STATIC_RESET({ LevelManager::instance = nullptr; });

namespace {
// Without a GameManagementMain, listeners are told level 0.
int CurrentLevelIndex() { return GameManagementMain::instance ? GameManagementMain::instance->levelIndex : 0; }
}  // namespace

void LevelManager::OnCreate() { instance = this; }

void LevelManager::OnStart() {
    GameStatesControl* machine = GameStatesControl::instance.get();
    if (!machine || !machine->menuIdle || !machine->gamePlay) {
        engine::Log::Error("LevelManager found no GameStatesControl with menuIdle and gamePlay to follow");
        return;
    }
    machine->menuIdle->actionOnStateTrigger.Add(this, &LevelManager::LevelInitilizationFun);
    machine->gamePlay->actionOnStateTrigger.Add(this, &LevelManager::LevelStartFun);
    machine->gamePlay->actionOnStateTrigger.Add(this, &LevelManager::LevelCompletionDetect);
}

void LevelManager::LevelInitilizationFun() {
    // The record is refreshed before the lists run, so listeners can read it; if that is
    // impossible, they are still called.
    if (LevelValuesCurrent::instance) LevelValuesCurrent::instance->AssignRightLevelValuesAsCurrent();
    else engine::Log::Error("LevelManager needs a LevelValuesCurrent in the scene");
    actionLevelInitialization.Invoke(CurrentLevelIndex());
    actionAfterLevelInitialization.Invoke();
}

void LevelManager::LevelStartFun() { actionLevelStart.Invoke(CurrentLevelIndex()); }

// Sends the value as it stands when gamePlay is entered; nothing in this class computes it.
void LevelManager::LevelCompletionDetect() { actionLevelCompleteionValueUpdate.Invoke(levelCompletionValue); }
