/*
 * Keeps progress in memory when the claimed folder is a throwaway one, else in an SQLite file
 * inside it.
 */
#include "game_preferences.h"

#include <filesystem>

std::unique_ptr<engine::PreferenceBackend> GamePreferences::Open(const GameDataFolder& folder) {
    if (!folder.keepsProgress()) return std::make_unique<engine::MemoryPreferenceBackend>();
    return std::make_unique<engine::SqlitePreferenceBackend>((std::filesystem::path(folder.path()) / kFileName).string());
}
