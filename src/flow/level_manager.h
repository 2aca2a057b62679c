/*
 * Offers lists that other parts subscribe to, so they can follow a level without knowing the state
 * machine.
 */
#pragma once
#include "engine/core/action_list.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"

// Relays the level's life cycle (initialized, started, completion value) to any listener.
class LevelManager : public engine::Component {
public:
    static engine::Handle<LevelManager> instance;

    // Carries the level index, as actionLevelStart does.
    engine::ActionList<int> actionLevelInitialization;
    // Runs right after actionLevelInitialization, for work that relies on what those listeners
    // did.
    engine::ActionList<> actionAfterLevelInitialization;
    engine::ActionList<int> actionLevelStart;
    float levelCompletionValue = 0.f;  // designer-set
    engine::ActionList<float> actionLevelCompleteionValueUpdate;

    void LevelInitilizationFun();
    void LevelStartFun();
    void LevelCompletionDetect();

    void OnCreate() override;
    void OnStart() override;
};
