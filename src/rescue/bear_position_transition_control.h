#pragma once
#include "engine/core/handle.h"
#include "engine/scene/scene_object.h"
#include "rescue/jump_position_transition.h"

class BearBaseIceberg;

// The bear's moves: from its iceberg into the boat (it then rides with the boat) and from the
// boat to its dancing spot, where the confetti plays.
class BearPositionTransitionControl : public JumpPositionTransition {
public:
    engine::Handle<engine::SceneObject> positionOne;  // on the iceberg, from the level
    engine::Handle<engine::SceneObject> positionTwo;  // designer-set: in the boat
    engine::Handle<engine::SceneObject> dancingGroundPosition;
    engine::Handle<BearBaseIceberg> bearBaseIceberg;

    void StartTransitionToBoat2ndPos();
    void StartTransitionToDancingPos();
    void PlaceCharacterToStartPos();

    void OnCreate() override;
    void OnStart() override;

private:
    // Where the bear stands in the scene before it boards.
    engine::Handle<engine::SceneObject> homeParent_;
};
