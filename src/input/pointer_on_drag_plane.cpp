#include "input/pointer_on_drag_plane.h"

#include <cmath>

#include "engine/camera/camera.h"

std::optional<engine::Vector3> PointerOnDragPlane::LocalPointUnder(engine::Vector2 screenPoint,
                                                                   const engine::Transform& dragged) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    const engine::Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.f});
    const engine::Transform* parent = dragged.parent();
    // In the parent's space the plane is simply y = the object's local y.
    const engine::Vector3 origin = parent ? parent->InverseTransformPoint(ray.origin) : ray.origin;
    const engine::Vector3 direction = parent ? parent->InverseTransformVector(ray.direction) : ray.direction;
    const float planeY = dragged.localPosition().y;
    constexpr float kGrazing = 1e-4f;  // a ray this flat meets the plane beyond any sensible board
    if (std::abs(direction.y) < kGrazing) return std::nullopt;
    const float distance = (planeY - origin.y) / direction.y;
    if (!(distance > 0.f)) return std::nullopt;
    engine::Vector3 at = origin + direction * distance;
    at.y = planeY;
    return at;
}
