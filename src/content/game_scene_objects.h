#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/scene_object.h"
#include "puzzle/level_data.h"

class GridsOfTileMaker;
class IceTileChunk;
class IceTileSocket;

namespace content {

// The objects one level of the game scene is made of.
struct LevelSceneObjects {
    puzzle::LevelData data;
    engine::Handle<engine::SceneObject> levelHolder;
    engine::Handle<GridsOfTileMaker> gridsOfTileMaker;
    engine::Handle<IceTileSocket> startSocket;
    engine::Handle<IceTileSocket> destinationSocket;
    std::vector<engine::Handle<IceTileChunk>> icetileChunks;
    engine::Handle<engine::SceneObject> playerInitialPos;
    engine::Handle<engine::SceneObject> playerDancingPos;
    engine::Handle<engine::SceneObject> BearPosOne;
    engine::Handle<engine::SceneObject> bearDancingPos;
};

// What the puzzle recipe of the game scene made, for the recipes that add to the same scene
// (boat, characters, camera rig, UI panels). Singletons are reached through their `instance`.
struct GameSceneObjects {
    engine::Handle<engine::SceneObject> sceneRoot;
    engine::Handle<engine::SceneObject> cameraObject;   // carries the main camera
    engine::Handle<engine::SceneObject> uiRoot;         // parent of the UI panels
    engine::Handle<engine::SceneObject> statesRoot;     // parent of the seven GameState objects
    engine::Handle<engine::SceneObject> levelsRoot;     // parent of every level holder
    std::vector<LevelSceneObjects> levels;                     // by level index
};

}  // namespace content
