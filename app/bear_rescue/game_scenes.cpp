#include "game_scenes.h"

#include "content/game_scene_recipe.h"
#include "content/level_library.h"

std::vector<content::LevelData> GameScenes::LoadLevels(std::ostream& err) {
    content::LevelLibrary::Loaded loaded = content::LevelLibrary::LoadFolder(content::LevelLibrary::DefaultFolder());
    for (const content::LevelFileError& refused : loaded.refused)
        err << "bear-rescue: level refused: " << refused.Describe() << '\n';
    return std::move(loaded.levels);
}

std::vector<content::LevelData> GameScenes::LevelsPlayed(const std::vector<content::LevelData>& files) {
    if (!files.empty()) return files;
    return {content::GameSceneRecipe::FallbackLevel()};
}

void GameScenes::Install(engine::Engine& engine, const std::vector<content::LevelData>& levels) {
    // Until the splash and transition scenes exist, the game scene is the first scene.
    engine.scenes().SetBuildList({{content::GameSceneRecipe::kSceneName, [levels] { content::GameSceneRecipe::Build(levels); }}});
}
