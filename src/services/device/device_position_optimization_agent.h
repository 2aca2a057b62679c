#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace com::velmor::gameplay::service {

// A point in half-extents of the visible area: -1 the left or bottom edge, 0 the centre, 1 the
// right or top edge.
struct UnitVector2D {
    float x = 0.f;
    float y = 0.f;
};

struct PositionalObject {
    engine::Handle<engine::SceneObject> reference;  // placed by its transform
    UnitVector2D position;
};

// Places objects at screen-relative spots of the main (orthographic) camera's view, so one
// layout fits every screen shape.
class DevicePositionOptimizationAgent : public engine::Component {
public:
    bool enableScaleWithAxis = false;
    engine::Vector2 scaledWithAxis{1.f, 1.f};
    std::vector<PositionalObject> positionalObject;

    void SetPositionOfAllObject();
    void SetPositionOfObject(engine::Transform* reference, UnitVector2D position);

    void OnStart() override { SetPositionOfAllObject(); }
};

}  // namespace com::velmor::gameplay::service
