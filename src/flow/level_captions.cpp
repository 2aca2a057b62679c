/*
 * Shows the first not yet stored novelty of a level whenever the gamePlay state triggers, and
 * records it in the preference store so it is not shown again.
 */
#include "flow/level_captions.h"

#include "engine/prefs/preference_store.h"
#include "flow/game_management_main.h"
#include "flow/game_state.h"
#include "flow/game_states_control.h"

void LevelCaptions::OnStart() {
    if (captionText) captionText->text.clear();
    if (GameStatesControl* machine = GameStatesControl::instance.get(); machine && machine->gamePlay)
        machine->gamePlay->actionOnStateTrigger.Add(this, &LevelCaptions::ShowForCurrentLevel);
}

void LevelCaptions::ShowForCurrentLevel() {
    if (!captionText) return;
    captionText->text.clear();
    const GameManagementMain* management = GameManagementMain::instance.get();
    if (!management || !noveltiesOf) return;
    for (const Novelty& n : noveltiesOf(management->levelIndex)) {
        // With A already stored and B and C new, B is shown and stored, and C waits for a later
        // call that offers it.
        if (engine::PreferenceStore::GetInt(ShownKey(n.key), 0) != 0) continue;
        engine::PreferenceStore::SetInt(ShownKey(n.key), 1);
        captionText->text = n.caption;
        return;
    }
}
