/*
 * Reads the shipped levels, reporting refusals on the given stream, and hands a level list and the
 * data folder to the engine's scene setup.
 */
#include "game_scenes.h"

#include "content/game_startup.h"
#include "content/level_library.h"
#include "engine/app/application.h"

std::vector<puzzle::LevelData> GameScenes::LoadLevels(std::ostream& err, const std::string& dataFolder) {
    content::LevelLibrary::Loaded loaded =
        content::LevelLibrary::LoadFolder(content::LevelLibrary::DefaultFolder(), dataFolder);
    for (const puzzle::LevelFileError& refused : loaded.refused)
        err << "bear-rescue: level refused: " << refused.Describe() << '\n';
    if (const std::string why = loaded.WhyNoLevels(); !why.empty())
        err << "bear-rescue: " << why << "; playing the built-in level\n";
    // A member of a local is not moved on return by itself; without std::move the whole list would
    // be copied.
    return std::move(loaded.levels);
}

void GameScenes::Install(engine::Engine& engine, const std::vector<puzzle::LevelData>& levels,
                         const std::string& dataFolder) {
    engine::Application::SetPersistentDataPath(dataFolder);
    content::GameStartup::Install(engine, levels, dataFolder);
}
