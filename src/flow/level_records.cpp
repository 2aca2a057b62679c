#include "flow/level_records.h"

#include <algorithm>
#include <filesystem>

#include "engine/prefs/preference_store.h"

using engine::PreferenceStore;

std::string LevelRecords::KeyOf(const std::string& levelFileName) {
    const std::string stem = std::filesystem::path(levelFileName).stem().string();
    std::size_t at = 0;
    while (at < stem.size() && stem[at] >= '0' && stem[at] <= '9') ++at;
    if (at > 0 && at < stem.size() && stem[at] == '_') ++at;
    return at < stem.size() ? stem.substr(at) : stem;
}

LevelRecords::Record LevelRecords::Of(int levelIndex) const {
    if (!Valid(levelIndex)) return {};
    const std::string& key = keys_[levelIndex];
    return {PreferenceStore::GetInt(kWonPrefix + key, 0) > 0, PreferenceStore::GetInt(kStarsPrefix + key, 0),
            PreferenceStore::GetInt(kBestPrefix + key, 0)};
}

void LevelRecords::RecordWin(int levelIndex, int stars, int moves) const {
    if (!Valid(levelIndex)) return;
    const std::string& key = keys_[levelIndex];
    const Record was = Of(levelIndex);
    PreferenceStore::SetInt(kWonPrefix + key, 1);
    if (stars > was.stars) PreferenceStore::SetInt(kStarsPrefix + key, stars);
    if (moves > 0 && (was.bestMoves == 0 || moves < was.bestMoves)) PreferenceStore::SetInt(kBestPrefix + key, moves);
}

void LevelRecords::MarkPassed(int levelIndexDisplayed) const {
    for (int i = 0; i < count() && i < levelIndexDisplayed; ++i)
        if (!Of(i).won) PreferenceStore::SetInt(kWonPrefix + keys_[i], 1);
}

bool LevelRecords::Unlocked(int levelIndex) const {
    return Valid(levelIndex) && (levelIndex == 0 || Of(levelIndex - 1).won || Of(levelIndex).won);
}

int LevelRecords::NextToPlay(int levelIndexDisplayed) const {
    for (int i = 0; i < count(); ++i)
        if (!Of(i).won) return i;
    return count() > 0 ? std::max(levelIndexDisplayed, 0) % count() : 0;
}
