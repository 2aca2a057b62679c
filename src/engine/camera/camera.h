#pragma once
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/physics/ray.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

// Looks along its object's forward (+z) with its up (+y), over the whole screen.
// Screen points are pixels from the bottom-left; their z is the distance along the view.
class Camera : public Component {
public:
    // First enabled camera on an active object tagged "MainCamera", else the first enabled one
    // (in the order they were enabled).
    static Camera* main();

    void OnEnable() override;
    void OnDisable() override;

    float fieldOfView = 60.f;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.f;  // half the visible height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    float depth = 0.f;  // cameras draw in increasing depth
    // A scene framed for a portrait screen wastes a wide one: on a screen wider than
    // `framedAspect` the perspective view narrows (up to `maxWideZoom` times) so the scene
    // grows with the screen. 1 leaves the field of view as it is.
    float framedAspect = 9.f / 16.f;
    float maxWideZoom = 1.f;

    float aspect() const;  // screen width / height
    int pixelWidth() const;
    int pixelHeight() const;

    Ray ScreenPointToRay(Vector3 screenPoint) const;
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;

    // For the renderer: column-major, left-handed view space, clip depth -1..1.
    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;

    // tan of half the vertical view angle actually used, after narrowing for a wide screen.
    float TanHalfView() const;

private:
    // The view-space point (x right, y up, z forward) under a screen point at view depth z.
    Vector3 ViewPointUnder(Vector3 screenPoint) const;
};

}  // namespace engine
