/*
 * Derives a level's state from its file's entries in the preference store, with no cached copy, so
 * a query sees the latest stored win.
 */
#include "flow/level_records.h"

#include <algorithm>

#include "engine/prefs/preference_store.h"
#include "flow/level_stars_presenter.h"

using engine::PreferenceStore;

LevelRecords::Record LevelRecords::Of(int levelIndex) const {
    if (!Valid(levelIndex)) return {};
    const std::string& file = files_[levelIndex];
    const int best = PreferenceStore::GetInt(LevelStarsPresenter::BestKey(file), 0);
    // A stored best counts as a win even without a won entry.
    return {best > 0 || PreferenceStore::GetInt(WonKey(file), 0) > 0,
            PreferenceStore::GetInt(LevelStarsPresenter::StarsKey(file), 0), best};
}

void LevelRecords::RecordWin(int levelIndex) const {
    if (Valid(levelIndex)) PreferenceStore::SetInt(WonKey(files_[levelIndex]), 1);
}

void LevelRecords::MarkPassed(int levelIndexDisplayed) const {
    // A counter of 3 covers indexes 0 to 2; one past the last level covers them all.
    for (int i = 0; i < count() && i < levelIndexDisplayed; ++i)
        if (!Of(i).won) RecordWin(i);
}

bool LevelRecords::Unlocked(int levelIndex) const {
    return Valid(levelIndex) && (levelIndex == 0 || Of(levelIndex - 1).won || Of(levelIndex).won);
}

int LevelRecords::NextToPlay(int levelIndexDisplayed) const {
    for (int i = 0; i < count(); ++i)
        if (!Of(i).won) return i;
    // With 3 levels all won and the counter at 7, this gives 1.
    return count() > 0 ? std::max(levelIndexDisplayed, 0) % count() : 0;
}
