#pragma once
#include "engine/core/action_list.h"
#include "engine/core/handle.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

// Finds the object under the finger: a ray from the main camera through the pointer.
class RaycastSystemTamrik : public engine::Component {
public:
    static engine::Handle<RaycastSystemTamrik> instance;

    int layerForRaycast = engine::Physics::DefaultRaycastLayers;  // layer mask of the ice chunks
    engine::ActionList<> actionOnRaycastHit;

    // The object hit through the pointer, or none.
    engine::SceneObject* RaycastOnMouseClick();
    // The object hit straight ahead of this object, or none; announces nothing.
    engine::SceneObject* RaycastFromSceneObject();

    void OnCreate() override;

private:
    engine::SceneObject* Cast(const engine::Ray& ray, bool announce);
};
