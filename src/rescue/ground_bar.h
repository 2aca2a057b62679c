#pragma once
#include <memory>

#include "engine/core/handle.h"
#include "engine/material/material.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

// A strip on the ground whose material fills from a centre point over a set time.
class GroundBar : public engine::Component {
public:
    std::shared_ptr<engine::Material> matInside;  // this strip's own copy
    float fill = 0.f;
    bool fillStart = false;
    float fillingTime = 1.f;
    float horizontalScale = 0.f;              // designer-set strip width scale
    engine::Handle<engine::SceneObject> ball;  // designer-set: what the debug key fills from
    engine::Vector3 loc;

    void FillIt(engine::Transform& ballT);

    void OnStart() override;
    void OnTick() override;
};
