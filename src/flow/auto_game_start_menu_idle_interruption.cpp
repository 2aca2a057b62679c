/*
 * Stores 0 under the auto-start key; menu idle starts a game only for values above 0.
 */
#include "flow/auto_game_start_menu_idle_interruption.h"

#include "engine/prefs/preference_store.h"
#include "flow/game_management_main.h"

void AutoGameStartMenuIdleInterruption::SetNoAutoGameStartInGameAndPreference() {
    engine::PreferenceStore::SetInt(kAutoGameStartAtMenuIdleKey, 0);
}
