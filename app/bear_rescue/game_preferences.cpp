#include "game_preferences.h"

#include <filesystem>

std::unique_ptr<engine::PreferenceBackend> GamePreferences::Open(const GameDataFolder& folder, const GameOptions& options) {
    // A replay starts at its log's level and a flow print plays nothing: neither is the player's progress.
    if (folder.throwaway() || !options.replay.empty() || options.flow) return std::make_unique<engine::MemoryPreferenceBackend>();
    return std::make_unique<engine::SqlitePreferenceBackend>((std::filesystem::path(folder.path()) / kFileName).string());
}
