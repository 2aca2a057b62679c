#pragma once
#include <memory>
#include <string>

#include "engine/prefs/preference_store.h"

// The game's saved progress: an SQLite store in the data folder (the user's data folder when
// `dataDir` is empty), the same file for the window and the headless game.
class GamePreferences {
public:
    static constexpr const char* kFileName = "preferences.sqlite";
    static std::string FolderFor(const std::string& dataDir);
    // Null, with `error` set, when the folder cannot be made.
    static std::unique_ptr<engine::SqlitePreferenceBackend> Open(const std::string& dataDir, std::string& error);
};
