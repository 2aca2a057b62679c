#pragma once
#include <vector>

#include "content/game_scene_objects.h"
#include "puzzle/level_data.h"

namespace content {

// The game scene: the seven states and the state machine, the level counters, every level
// side by side (only the current one active), the registry of the current level with the one
// shared path search, touch input, dragging, tap picking, the result and flow glue, the
// landing-spot highlight and a main camera looking down on the grid. The rescue run, camera
// rig and UI panels join through BuildLevelLoopContent.
class GameSceneRecipe {
public:
    static constexpr const char* kSceneName = "Game";
    // Only where the pointer's ray misses the board's plane; elsewhere the chunk follows the pointer.
    static constexpr float kDragSensitivity = 8.f;  // about the grid's width on screen, in cells

    // Builds into the scene being loaded. An empty list plays the built-in level instead.
    static GameSceneObjects Build(const std::vector<puzzle::LevelData>& levels);
    // The level played when no level file could be read, so the game still starts.
    static puzzle::LevelData FallbackLevel();
    // The levels the scene plays: `files`, or the built-in level when there are none.
    static std::vector<puzzle::LevelData> LevelsToPlay(const std::vector<puzzle::LevelData>& files);
};

}  // namespace content
