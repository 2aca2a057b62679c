#include "game_scenes.h"

#include "content/game_build_list.h"
#include "content/level_library.h"
#include "content/sdk_content.h"
#include "content/startup_layers.h"
#include "engine/app/application.h"

std::vector<content::LevelData> GameScenes::LoadLevels(std::ostream& err) {
    content::LevelLibrary::Loaded loaded = content::LevelLibrary::LoadFolder(content::LevelLibrary::DefaultFolder());
    for (const content::LevelFileError& refused : loaded.refused)
        err << "bear-rescue: level refused: " << refused.Describe() << '\n';
    return std::move(loaded.levels);
}

void GameScenes::Install(engine::Engine& engine, const std::vector<content::LevelData>& levels,
                         const std::string& dataFolder) {
    engine::Application::SetPersistentDataPath(dataFolder);
    content::SdkContent::Install(engine, dataFolder);
    engine.scenes().SetBuildList(content::GameBuildList::Make(levels));
    content::StartupLayers::Register(engine.startupHooks());
}
