/*
 * Fills in the menu's level name and two notices from the game counters, the level records, the
 * preference store and the audio backend. OnStart subscribes OnMenuOpened to the idle menu state
 * and also runs it once directly, so a menu that was already open is filled in too. A missing
 * source gives an empty name or a hidden notice.
 */
#include "flow/menu_notices.h"

#include "engine/audio/audio_system.h"
#include "engine/prefs/preference_store.h"
#include "flow/game_management_main.h"
#include "flow/game_states_control.h"
#include "flow/level_values.h"

void MenuNotices::OnStart() {
    GameStatesControl* machine = GameStatesControl::instance.get();
    if (machine && machine->menuIdle) machine->menuIdle->actionOnStateTrigger.Add(this, &MenuNotices::OnMenuOpened);
    OnMenuOpened();
}

void MenuNotices::OnMenuOpened() {
    const GameManagementMain* counters = GameManagementMain::instance.get();
    const LevelValues* records = LevelValues::instance.get();
    const int level = counters ? counters->levelIndex : 0;
    const bool known = records && level >= 0 && level < static_cast<int>(records->levelValuesToAssign.size());
    for (const auto& text : levelNameTexts)
        if (text) text->text = known ? records->levelValuesToAssign[level].title : "";
    // With maxLevelIndex 9, displayed level 10 shows the notice and stores the flag; a second call
    // at 10 still shows it through shownAtLevel_, while 11 hides it.
    if (levelsStartAgainNotice) {
        // The first time the displayed count passes the last designer level, and never again.
        const bool wrapped = counters && counters->levelIndexDisplayed > counters->maxLevelIndex;
        // A menu may be announced more than once; it keeps the notice it first had.
        const bool sameMenu = counters && counters->levelIndexDisplayed == shownAtLevel_;
        const bool show =
            wrapped && (sameMenu || engine::PreferenceStore::GetInt(kLevelsStartAgainShownKey, 0) == 0);
        if (show) {
            engine::PreferenceStore::SetInt(kLevelsStartAgainShownKey, 1);
            shownAtLevel_ = counters->levelIndexDisplayed;
        }
        levelsStartAgainNotice->SetActive(show);
    }
    if (noAudioDeviceNotice) noAudioDeviceNotice->SetActive(engine::AudioSystem::current().backend().missingDevice());
}
