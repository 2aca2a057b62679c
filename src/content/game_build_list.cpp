/*
 * Turns a level folder into the game's list of loadable scenes. LoadLevels reports problems and
 * may return an empty list, which the game scene later replaces with its built-in level.
 */
#include "content/game_build_list.h"

#include <memory>

#include "content/game_scene_recipe.h"
#include "content/level_library.h"
#include "content/start_scene_recipes.h"
#include "engine/log/log.h"

namespace content {

std::vector<puzzle::LevelData> GameBuildList::LoadLevels(const std::string& levelFolder) {
    LevelLibrary::Loaded loaded = LevelLibrary::LoadFolder(levelFolder);
    for (const puzzle::LevelFileError& refused : loaded.refused) engine::Log::Error("Level refused: " + refused.Describe());
    // An empty reason means there are levels to play.
    if (const std::string why = loaded.WhyNoLevels(); !why.empty())
        engine::Log::Error("Levels: " + why + "; playing the built-in level");
    return std::move(loaded.levels);
}

std::vector<engine::SceneRecipe> GameBuildList::Make(const std::string& levelFolder) {
    return Make(LoadLevels(levelFolder));
}

std::vector<engine::SceneRecipe> GameBuildList::Make(std::vector<puzzle::LevelData> levels) {
    // The game scene's recipe can run again on a later load, so it shares ownership of one
    // read-only list, which lives as long as the recipe does.
    auto shared = std::make_shared<const std::vector<puzzle::LevelData>>(std::move(levels));
    return {{SplashSceneRecipe::kSceneName, [] { SplashSceneRecipe::Build(); }},
            {TransitionSceneRecipe::kSceneName, [] { TransitionSceneRecipe::Build(); }},
            {GameSceneRecipe::kSceneName, [shared] { GameSceneRecipe::Build(*shared); }}};
}

}  // namespace content
