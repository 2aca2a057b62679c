#pragma once
#include <optional>

#include "engine/math/vector.h"
#include "engine/scene/transform.h"

// Where a screen point lies on the flat plane an object is dragged in: the plane through the
// object, parallel to its parent's x-z plane, in the parent's local space (the space the drag
// mover's target lives in). Empty when there is no main camera or the pointer's ray misses the
// plane (it runs parallel to it or away from it).
class PointerOnDragPlane {
public:
    static std::optional<engine::Vector3> LocalPointUnder(engine::Vector2 screenPoint, const engine::Transform& dragged);
};
