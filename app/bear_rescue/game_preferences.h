#pragma once
#include <memory>
#include <string>

#include "engine/prefs/preference_store.h"
#include "options.h"

// The game's saved progress: an SQLite store in the data folder (the user's data folder when
// no --data-dir is given), the same file for the window and the headless game. A demo
// (--autoplay without --data-dir) plays on a throwaway store and leaves the player's alone.
class GamePreferences {
public:
    static constexpr const char* kFileName = "preferences.sqlite";
    static std::string FolderFor(const std::string& dataDir);
    // Null, with `error` set, only when --data-dir names something that is not a folder. Any
    // other trouble with the store is the store's to handle: the game then plays from memory.
    static std::unique_ptr<engine::PreferenceBackend> Open(const GameOptions& options, std::string& error);
};
