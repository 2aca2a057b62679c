#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

class GridsOfTileMaker;
class IceTileChunk;
class IceTileSocket;
class PathFindingSystemOnGridTamrik;

// What play reads of one level: its grid, stage positions, chunks and sockets. A designer's
// level record carries them, and the registry holds those of the level being played.
struct LevelReferences {
    engine::Handle<GridsOfTileMaker> gridsOfTileMaker;
    engine::Handle<engine::SceneObject> playerInitialPos;
    engine::Handle<engine::SceneObject> playerDancingPos;
    engine::Handle<engine::SceneObject> BearPosOne;
    engine::Handle<engine::SceneObject> bearDancingPos;
    std::vector<engine::Handle<IceTileChunk>> icetileChunks;
    engine::Handle<IceTileSocket> startSocket;
    engine::Handle<IceTileSocket> destinationSocket;
};

// The one place the board, input and rescue parts look up the level being played. Level
// selection fills its level fields (empty until then) at every menu idle; everyone else only
// reads it.
class CurrentLevelValues : public engine::Component, public LevelReferences {
public:
    static engine::Handle<CurrentLevelValues> instance;

    // Designer-set: the scene's one path search, shared by all levels.
    engine::Handle<PathFindingSystemOnGridTamrik> pathFindingSystemOnGridTamrik;

    void OnCreate() override;
};
