#include "game_preferences.h"

#include <filesystem>
#include <system_error>

#include "engine/app/application.h"

std::string GamePreferences::FolderFor(const std::string& dataDir) {
    return dataDir.empty() ? engine::Application::persistentDataPath() : dataDir;
}

std::unique_ptr<engine::PreferenceBackend> GamePreferences::Open(const GameOptions& options, std::string& error) {
    // A replay starts at its log's level, which must not become the player's progress.
    if ((options.autoplay && options.dataDir.empty()) || !options.replay.empty() || options.flow)
        return std::make_unique<engine::MemoryPreferenceBackend>();
    const std::filesystem::path folder = FolderFor(options.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A file named as the folder is a mistyped option, not a store in trouble.
    if (!options.dataDir.empty() && std::filesystem::exists(folder) && !std::filesystem::is_directory(folder)) {
        error = "the data folder " + folder.string() + " is not a folder";
        return nullptr;
    }
    return std::make_unique<engine::SqlitePreferenceBackend>((folder / kFileName).string());
}
