/*
 * Writes the index that follows a won level to the preference store at the moment of success, and
 * carries a replay of that level across the scene reload. OnSceneRestart sets the static
 * replayDisplayed, and OnCreate in the reloaded scene hands it to GameManagementMain and clears
 * it.
 */
#include "flow/rescue_progress_keeper.h"

#include "engine/core/statics.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "flow/game_management_main.h"
#include "flow/level_result_evaluation_system.h"
#include "flow/ui_buttons_functions.h"

int RescueProgressKeeper::replayDisplayed = -1;
ENGINE_STATIC_RESET({ RescueProgressKeeper::replayDisplayed = -1; });

void RescueProgressKeeper::OnCreate() {
    GameManagementMain* management = GameManagementMain::instance.get();
    // Here -1 means that no replay is wanted, so index 0 can be replayed too. GameManagementMain's
    // instance must be set by now.
    if (management && replayDisplayed >= 0) management->PlayDisplayedWithoutStoring(replayDisplayed);
    // Cleared so that one request serves one load only.
    replayDisplayed = -1;
}

void RescueProgressKeeper::OnStart() {
    if (LevelResultEvaluationSystem* result = LevelResultEvaluationSystem::instance.get())
        result->actionLevelSuccess.Add(this, &RescueProgressKeeper::OnLevelSuccess);
    else
        engine::Log::Error("RescueProgressKeeper found no LevelResultEvaluationSystem; a win is stored only by NEXT LEVEL");
    if (UiButtonsFunctions* buttons = UiButtonsFunctions::instance.get())
        buttons->actionOnSceneRestart.Add(this, &RescueProgressKeeper::OnSceneRestart);
}

void RescueProgressKeeper::OnLevelSuccess() {
    const GameManagementMain* management = GameManagementMain::instance.get();
    if (!management) return;
    engine::PreferenceStore::SetInt(kLevelIndexDisplayedKey,
                                    GameManagementMain::DisplayedIndexAfter(management->levelIndexDisplayed));
}

// NEXT LEVEL has moved the counter up to the stored win by now; anything else reloading a won
// level (retry, restart) plays the level on screen again.
void RescueProgressKeeper::OnSceneRestart() {
    const GameManagementMain* management = GameManagementMain::instance.get();
    if (!management) return;
    // With 5 stored and level 4 on screen, 4 is replayed; once the screen's index is also 5,
    // nothing is set.
    if (engine::PreferenceStore::GetInt(kLevelIndexDisplayedKey, 0) > management->levelIndexDisplayed)
        replayDisplayed = management->levelIndexDisplayed;
}
