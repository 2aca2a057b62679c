#include "game_preferences.h"

#include <filesystem>
#include <system_error>

#include "engine/app/application.h"

std::string GamePreferences::FolderFor(const std::string& dataDir) {
    return dataDir.empty() ? engine::Application::persistentDataPath() : dataDir;
}

std::unique_ptr<engine::SqlitePreferenceBackend> GamePreferences::Open(const std::string& dataDir, std::string& error) {
    const std::filesystem::path folder = FolderFor(dataDir);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        error = "cannot use the data folder " + folder.string() + (ec ? ": " + ec.message() : "");
        return nullptr;
    }
    auto store = std::make_unique<engine::SqlitePreferenceBackend>((folder / kFileName).string());
    if (!store->ok()) {
        error = "cannot open the saved progress in " + folder.string();
        return nullptr;
    }
    return store;
}
