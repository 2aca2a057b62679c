#pragma once
#include <memory>

#include "engine/prefs/preference_store.h"
#include "game_data_folder.h"

// The game's saved progress: an SQLite store in the data folder, the same file for the window
// and the headless game. A demo's throwaway folder gets a store in memory: nothing to keep.
class GamePreferences {
public:
    static constexpr const char* kFileName = "preferences.sqlite";
    // Any trouble with the store is the store's to handle: the game then plays from memory.
    static std::unique_ptr<engine::PreferenceBackend> Open(const GameDataFolder& folder);
};
