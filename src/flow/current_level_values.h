#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

class GridsOfTileMaker;
class IceTileChunk;
class IceTileSocket;
class PathFindingSystemOnGridTamrik;

// The one place the board, input and rescue parts look up the level being played. Level
// selection fills it at every menu idle; everyone else only reads it.
class CurrentLevelValues : public engine::Component {
public:
    static engine::Handle<CurrentLevelValues> instance;

    // Designer-set: the scene's one path search, shared by all levels.
    engine::Handle<PathFindingSystemOnGridTamrik> pathFindingSystemOnGridTamrik;

    // Empty until the first menu idle.
    engine::Handle<GridsOfTileMaker> gridsOfTileMaker;
    engine::Handle<engine::SceneObject> playerInitialPos;
    engine::Handle<engine::SceneObject> playerDancingPos;
    engine::Handle<engine::SceneObject> BearPosOne;
    engine::Handle<engine::SceneObject> bearDancingPos;
    std::vector<engine::Handle<IceTileChunk>> icetileChunks;
    engine::Handle<IceTileSocket> startSocket;
    engine::Handle<IceTileSocket> destinationSocket;

    void OnCreate() override;
};
