#pragma once
#include <string>
#include <vector>

#include "content/level_data.h"
#include "engine/scene/scene_manager.h"

namespace content {

// The scenes of the game in build order. The splash and transition scenes will come first
// one day, so callers find the game scene by its name, not by its index.
class GameBuildList {
public:
    // Reads the level files once; a refused file is logged with its place and reason and left out.
    static std::vector<engine::SceneRecipe> Make(const std::string& levelFolder);
    static std::vector<engine::SceneRecipe> Make(std::vector<LevelData> levels);
    static std::vector<LevelData> LoadLevels(const std::string& levelFolder);
};

}  // namespace content
