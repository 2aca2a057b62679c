#pragma once
#include "engine/core/handle.h"
#include "engine/scene/scene_object.h"
#include "rescue/jump_position_transition.h"

// The character's moves around the boat: to its standing place once the bear is aboard
// (the level is won when it lands) and to its dancing spot after the return.
class CharacterPositionTransitionControl : public JumpPositionTransition {
public:
    engine::Handle<engine::SceneObject> OnBoatPositionOne;  // designer-set: seat while rowing
    engine::Handle<engine::SceneObject> OnBoatPositionTwo;  // designer-set: standing with the bear aboard
    engine::Handle<engine::SceneObject> dancingGroundPosition;

    void StartTransitionToBoat2ndPos();
    void StartTransitionToDancingPos();
    void AssignPos();

    void OnStart() override;
};
