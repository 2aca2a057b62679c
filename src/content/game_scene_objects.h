#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/scene_object.h"
#include "flow/current_level_values.h"
#include "puzzle/level_data.h"

namespace content {

class LevelHolderContent;

// The objects one level of the game scene is made of: what play reads of it, under its holder.
struct LevelSceneObjects : LevelReferences {
    puzzle::LevelData data;
    engine::Handle<engine::SceneObject> levelHolder;
};

// What the puzzle recipe of the game scene made, for the recipes that add to the same scene
// (boat, characters, camera rig, UI panels). Singletons are reached through their `instance`.
struct GameSceneObjects {
    engine::Handle<engine::SceneObject> sceneRoot;
    engine::Handle<engine::SceneObject> cameraObject;   // carries the main camera
    engine::Handle<engine::SceneObject> uiRoot;         // parent of the UI panels
    engine::Handle<engine::SceneObject> statesRoot;     // parent of the seven GameState objects
    engine::Handle<engine::SceneObject> levelsRoot;     // parent of every level holder
    // By level index: each holder builds its level's objects when the level is first shown.
    std::vector<engine::Handle<LevelHolderContent>> levels;
};

}  // namespace content
