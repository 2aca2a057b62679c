/*
 * Passes level events from the game's state machine to analytics and logs them. The object
 * outlives scene loads, so each load clears eventsAdded and OnTick looks for a GameStatesControl
 * until it can subscribe again. The handlers send nothing without a GameManagementMain, which
 * supplies the level number.
 */
#include "flow/analytics_calls_manager_in_project.h"

#include <string>

#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "flow/game_management_main.h"
#include "flow/game_states_control.h"
#include "sdk/analytics/level_progress_calls.h"

namespace {

// The number on the level texts.
int DisplayedLevel() { return GameManagementMain::instance->levelIndexDisplayed + 1; }

}  // namespace

void AnalyticsCallsManagerInProject::OnCreate() {
    // Without this the object would go with its first scene and miss the levels loaded later.
    gameObject().KeepAlive();
    engine::SceneManager::Current().sceneLoaded.Add(this, &AnalyticsCallsManagerInProject::OnSceneLoaded);
}

void AnalyticsCallsManagerInProject::OnDestroy() {
    // Undoes the subscription from OnCreate, so the scene manager does not call a destroyed
    // component.
    engine::SceneManager::Current().sceneLoaded.Remove(this, &AnalyticsCallsManagerInProject::OnSceneLoaded);
}

void AnalyticsCallsManagerInProject::OnStart() { eventsAdded = false; }

void AnalyticsCallsManagerInProject::OnSceneLoaded(engine::SceneInfo, engine::LoadSceneMode) { eventsAdded = false; }

void AnalyticsCallsManagerInProject::OnTick() {
    GameStatesControl* machine = GameStatesControl::instance.get();
    // A scene may have no state machine yet, so this tries again each tick. Once attached, the
    // flag prevents a second subscription, which would report each event twice.
    if (eventsAdded || !machine) return;
    machine->actionLevelStartAnalyticsCall.Add(this, &AnalyticsCallsManagerInProject::AnalyticsCallLevelStarted);
    machine->actionLevelCompletedAnalyticsCall.Add(this, &AnalyticsCallsManagerInProject::AnalyticsCallLevelCompleted);
    machine->actionLevelFailedAnalyticsCall.Add(this, &AnalyticsCallsManagerInProject::AnalyticsCallLevelFailed);
    eventsAdded = true;
}

void AnalyticsCallsManagerInProject::AnalyticsCallLevelStarted() {
    // DisplayedLevel dereferences the instance unchecked, so each handler must test it first.
    if (!GameManagementMain::instance) return;
    const int level = DisplayedLevel();
    BrivelSDK::LevelProgressCalls::LevelStarted(level, 0, 0);
    engine::Log::Info("LevelStarted " + std::to_string(level));
}

void AnalyticsCallsManagerInProject::AnalyticsCallLevelCompleted() {
    // The level number is read when the event fires, so the report carries the index as it stands
    // at that moment.
    if (!GameManagementMain::instance) return;
    const int level = DisplayedLevel();
    BrivelSDK::LevelProgressCalls::LevelCompleted(level, 0, 0);
    engine::Log::Info("LevelCompleted " + std::to_string(level));
}

// Uses the same one-based number as the other two reports: index 4 is sent as level 5.
void AnalyticsCallsManagerInProject::AnalyticsCallLevelFailed() {
    if (!GameManagementMain::instance) return;
    const int level = DisplayedLevel();
    BrivelSDK::LevelProgressCalls::LevelFailed(level, 0, 0);
    engine::Log::Info("LevelFailed " + std::to_string(level));
}
