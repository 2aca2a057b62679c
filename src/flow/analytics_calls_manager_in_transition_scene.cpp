/*
 * Reports the game start, resets the auto-start preference and at once loads the next scene in
 * build order.
 */
#include "flow/analytics_calls_manager_in_transition_scene.h"

#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_manager.h"
#include "flow/game_management_main.h"
#include "sdk/analytics/level_progress_calls.h"
#include "sdk/bootstrap/brivel.h"

void AnalyticsCallsManagerInTransitionScene::OnCreate() {
    if (BrivelSDK::Brivel::IsReady()) brivelReady = true;
    BrivelSDK::LevelProgressCalls::GameStarted();
    if (!autoGameStartMenuIdleInterruption)
        autoGameStartMenuIdleInterruption = gameObject().GetComponent<AutoGameStartMenuIdleInterruption>();
    // Written before the load, so the next scene finds 0 instead of a value kept from earlier.
    engine::PreferenceStore::SetInt(kAutoGameStartAtMenuIdleKey, 0);
    engine::SceneManager& scenes = engine::SceneManager::Current();
    const engine::Scene* current = gameObject().scene();
    // A scene without a build index counts as 0, so scene 1 is loaded.
    const int index = current && current->buildIndex >= 0 ? current->buildIndex : 0;
    scenes.LoadScene(index + 1, engine::LoadSceneMode::Single);
}
