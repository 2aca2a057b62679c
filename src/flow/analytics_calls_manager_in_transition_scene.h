#pragma once
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "flow/auto_game_start_menu_idle_interruption.h"

// The transition scene's only logic: reports the game start, disarms auto start for the new
// run and moves on to the next scene in the same frame.
class AnalyticsCallsManagerInTransitionScene : public engine::Component {
public:
    engine::Handle<AutoGameStartMenuIdleInterruption> autoGameStartMenuIdleInterruption;  // designer-set

    bool brivelReadyAtCreation() const { return brivelReady; }
    void OnCreate() override;

private:
    bool brivelReady = false;
};
