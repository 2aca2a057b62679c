#pragma once
#include "engine/core/action_list.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"

// The game's three button operations: tap to start, next level and retry.
class UiButtonsFunctions : public engine::Component {
public:
    static engine::Handle<UiButtonsFunctions> instance;

    // Invoked just before the game scene reloads.
    engine::ActionList<> actionOnSceneRestart;

    void ButtonTapToStart();
    void ButtonNextLevel();
    void ButtonRetry();

    void OnCreate() override;

private:
    void LoadNewLevel();
};
