#pragma once
#include <string>
#include <vector>

#include "engine/scene/scene_manager.h"
#include "puzzle/level_data.h"

namespace content {

// The scenes of the game in build order: the SDK's splash, the transition scene, the game scene.
// Callers find the game scene by its name, not by its index.
class GameBuildList {
public:
    // Reads the level files once; a refused file is logged with its place and reason and left out.
    static std::vector<engine::SceneRecipe> Make(const std::string& levelFolder);
    static std::vector<engine::SceneRecipe> Make(std::vector<puzzle::LevelData> levels);
    static std::vector<puzzle::LevelData> LoadLevels(const std::string& levelFolder);
};

}  // namespace content
