#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace com::velmor::gameplay::service {

struct ScalableObject {
    float scaleFactor = 1.f;
    engine::Handle<engine::SceneObject> reference;  // placed by its transform
};

// Sizes objects as fractions of the visible area: UI rectangles by their size, others by scale.
class DeviceScaleOptimizationAgent : public engine::Component {
public:
    std::vector<ScalableObject> scalableObject;

    void OptimizeObjectScaling();
    void OnStart() override { OptimizeObjectScaling(); }
};

}  // namespace com::velmor::gameplay::service
