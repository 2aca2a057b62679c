#include "flow/game_management_main.h"

#include <limits>
#include <string>

#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"

using engine::Log;
using engine::PreferenceStore;

engine::Handle<GameManagementMain> GameManagementMain::instance;
ENGINE_STATIC_RESET({ GameManagementMain::instance = nullptr; });

void GameManagementMain::OnCreate() {
    instance = this;
    if (usePreferenceStore) {
        levelIndexDisplayed = PreferenceStore::GetInt(kLevelIndexDisplayedKey, 0);
        // A negative count can only come from a damaged store; it would select no level.
        if (levelIndexDisplayed < 0) {
            Log::Warning("Stored " + kLevelIndexDisplayedKey + " " + std::to_string(levelIndexDisplayed) +
                         " is negative; starting from the first level");
            levelIndexDisplayed = 0;
        }
    }
    CalculateLevelIndex();
}

void GameManagementMain::OnStart() { engine::Time::SetTargetFrameRate(60); }

int GameManagementMain::DisplayedIndexAfter(int displayed) {
    // The count only ever grows; at its largest value it stays there rather than wrapping to a
    // negative count that would throw the player back to the first level.
    if (displayed == std::numeric_limits<int>::max()) {
        Log::Warning(kLevelIndexDisplayedKey + " is at its largest value " + std::to_string(displayed) +
                     "; it stays there");
        return displayed;
    }
    return displayed + 1;
}

void GameManagementMain::PlayDisplayedWithoutStoring(int displayed) {
    if (displayed < 0) return;
    levelIndexDisplayed = displayed;
    CalculateLevelIndex();
}

void GameManagementMain::NextLevelUpdate() {
    levelIndexDisplayed = DisplayedIndexAfter(levelIndexDisplayed);
    PreferenceStore::SetInt(kLevelIndexDisplayedKey, levelIndexDisplayed);
    CalculateLevelIndex();
    if (autoGameStartAtMenuIdleBool) SetAutoGameStartInGameAndPreference();
}

void GameManagementMain::LevelUpdateTo(int l) {
    if (l < 0) {
        Log::Error("LevelUpdateTo refused " + std::to_string(l) + ": a level index is 0 or more");
        return;
    }
    levelIndexDisplayed = l;
    PreferenceStore::SetInt(kLevelIndexDisplayedKey, levelIndexDisplayed);
    CalculateLevelIndex();
}

void GameManagementMain::CalculateLevelIndex() {
    // With no level count there is nothing to wrap by; the first level is the only safe choice.
    if (maxLevelIndex < 0) {
        Log::Error("maxLevelIndex " + std::to_string(maxLevelIndex) + " is negative; playing level 0");
        levelIndex = 0;
        return;
    }
    levelIndex = levelIndexDisplayed % (maxLevelIndex + 1);
}

void GameManagementMain::TimeFreeze() { engine::Time::SetTimeScale(0.f); }
void GameManagementMain::TimeUnFreeze() { engine::Time::SetTimeScale(1.f); }

bool GameManagementMain::AutoGameStartAtMenuIdleOrNot() {
    autoGameStartAtMenuIdleInt = PreferenceStore::GetInt(kAutoGameStartAtMenuIdleKey, 0);
    return autoGameStartAtMenuIdleInt > 0;
}

void GameManagementMain::SetAutoGameStartInGameAndPreference() {
    autoGameStartAtMenuIdleInt = 1;
    PreferenceStore::SetInt(kAutoGameStartAtMenuIdleKey, 1);
}
