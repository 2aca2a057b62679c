#pragma once
#include <optional>

#include "engine/math/vector.h"
#include "engine/physics/ray.h"
#include "engine/scene/component.h"

namespace engine {

// An oriented box in its object's local space (so it follows position, rotation and scale).
// Only colliders that are enabled on active objects are hit.
class BoxCollider : public Component {
public:
    Vector3 center{};
    Vector3 size{1.f, 1.f, 1.f};

    struct Hit {
        float distance = 0.f;
        Vector3 point, normal;
        Vector2 textureCoord;
        int faceIndex = 0;  // 0..5: -x, +x, -y, +y, -z, +z
    };
    // Nearest entry of the ray into the box (or the exit, for a ray that starts inside).
    std::optional<Hit> Intersect(const Ray& worldRay) const;
};

}  // namespace engine
