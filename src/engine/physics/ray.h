/*
 * The constructor normalises the direction so that GetPoint's distance is a true length along the
 * ray; assigning to direction directly bypasses that step.
 */
#pragma once
#include <ostream>

#include "engine/math/vector.h"

namespace engine {

// A half-line; the direction is kept normalised.
struct Ray {
    Vector3 origin;
    Vector3 direction{0.f, 0.f, 1.f};
    Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

inline std::ostream& operator<<(std::ostream& os, const Ray& r) {
    return os << "Ray(" << r.origin << " -> " << r.direction << ")";
}

}  // namespace engine
