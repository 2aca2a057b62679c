#pragma once
#include "engine/core/handle.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

// Moves the paddle between its place in the boat and the character's hand.
class PaddleParentChanger : public engine::Component {
public:
    static engine::Handle<PaddleParentChanger> instance;

    engine::Handle<engine::SceneObject> paddleHolder;   // designer-set: the paddle
    engine::Handle<engine::SceneObject> boatPos;        // designer-set
    engine::Handle<engine::SceneObject> playerHandPos;  // designer-set
    engine::Vector3 fromPos;
    engine::Quaternion fromRot;

    void ParentToHand();
    void ParentToBoat();
    void LocalPosRotSet(float f);

    void OnCreate() override;

private:
    void ParentTo(engine::SceneObject* place);
};
