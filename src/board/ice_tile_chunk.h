#pragma once
#include <vector>

#include "engine/core/action_list.h"
#include "engine/core/handle.h"
#include "engine/curve/animation_curve.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "puzzle/chunk_shape_table.h"

class IceTileSocket;
class IceTileUnit;

// Half the shape's size in cells along x and z; (0, 0) for a value that names no shape.
engine::Vector2 ChunkTYpeHalfExtent(ChunkTYpe type);

enum class IceTileChunkState : int {
    Stationary = 0,
    Searching = 1,        // held by the player
    HeadingToTarget = 2,  // released, gliding to its spot
    Destined = 3,         // arrived, rising back
};

// A movable ice chunk. It blocks the sockets under it; while held it sinks and moves its claim
// to the cells under it whenever all of them are free, and on release glides onto its claim.
class IceTileChunk : public engine::Component {
public:
    ChunkTYpe chunkTypeCurrent = ChunkTYpe::square;
    std::vector<engine::Handle<IceTileUnit>> iceTileUnitsInside;
    std::vector<engine::Handle<IceTileSocket>> iceTileSocketsOccupied;
    IceTileChunkState iceTileChunkStateCurrent = IceTileChunkState::Stationary;
    engine::Vector3 targetPos;
    engine::Handle<engine::SceneObject> chunkObj;
    float sinkDepth = 0.15f;
    float sinkSpeed = 2.f;
    float sinkVal = 0.f;
    bool sinking = false;
    bool raising = false;
    bool headingToDestination = false;
    engine::ActionList<> actionOnTargetPosReach;
    engine::ActionList<> actionOnChunkClickIn;
    engine::AnimationCurve curveRaise;

    void InitialTasks();
    void GetItClicked();
    void GetClickReleased();
    void SearchForDestination();
    void SinkAndRaise();
    void SetChunkMoveLimits();
    void ChangeTileChunkStateTo(IceTileChunkState state);
    void SetTargetPos(engine::Vector3 pos) { targetPos = pos; }
    void RuntimeFuntionBasedOnStates();
    // Claims `sockets` and glides onto them as after a release: how a move is taken back.
    void GlideOnto(const std::vector<IceTileSocket*>& sockets);

    void OnStart() override;
    void OnTick() override;

private:
    void SinkWhileHeld();
    void GlideToTarget();
    void RiseAfterArrival();
    // The sockets under the units when every one of them may be claimed; empty otherwise.
    std::vector<IceTileSocket*> AcceptableSocketsUnderUnits() const;
    bool Claims(const IceTileSocket* socket) const;
};
