#pragma once
#include "engine/scene/component.h"
#include "engine/scene/scene_manager.h"

// Reports level start, completion and failure with the level number the player sees. Lives
// across scene loads and attaches to the state machine of each game scene once.
class AnalyticsCallsManagerInProject : public engine::Component {
public:
    void AnalyticsCallLevelStarted();
    void AnalyticsCallLevelCompleted();
    void AnalyticsCallLevelFailed();
    void AnalyticsCallLevelRestart() {}

    bool eventsAddedToCurrentScene() const { return eventsAdded; }

    // Ticks before the game scene's state machine, so the level start of a scene that runs on
    // to play on its first tick is heard too.
    static constexpr int kTickPriority = -10001;
    int TickPriority() const override { return kTickPriority; }
    void OnCreate() override;
    void OnStart() override;
    void OnTick() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(engine::SceneInfo scene, engine::LoadSceneMode mode);
    bool eventsAdded = false;
};
