#pragma once
#include "content/game_scene_objects.h"

namespace content {

// The level map of the game scene: its canvas above the state panels, its title bar, a title
// and a button for each chapter and level, and the LevelMap that lays them out and plays them.
// Hidden until the menu's LEVELS button opens it.
class LevelMapBuilder {
public:
    static constexpr const char* kObjectName = "LevelMap";
    static constexpr const char* kMenuButton = "LevelMapButton";
    static void Build(GameSceneObjects& built);
};

}  // namespace content
