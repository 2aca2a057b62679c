#pragma once
#include "engine/core/handle.h"
#include "engine/curve/animation_curve.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

// The bear's iceberg: it bobs once when the bear jumps off it.
class BearBaseIceberg : public engine::Component {
public:
    engine::AnimationCurve ac;  // designer-set bob profile over 0 ... 1
    engine::Handle<engine::SceneObject> bearBaseObj;  // designer-set: the iceberg model
    float upDownVal = 0.f;  // designer-set bob height

    void StartUpDownSwing();
    void UpDownSwingByCurve(float f);
};
