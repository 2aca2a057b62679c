#pragma once
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

#include "engine/math/vector.h"
#include "engine/physics/ray.h"

namespace engine {

class BoxCollider;
class SceneObject;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.f;
    Vector2 textureCoord;
    int triangleIndex = -1;  // two triangles per box face
    BoxCollider* collider = nullptr;
    Transform* transform = nullptr;
    SceneObject* gameObject() const;
};

struct Physics {
    // Every layer but 2 ("Ignore Raycast").
    static constexpr int DefaultRaycastLayers = ~0 & ~(1 << 2);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // Nearest hit within maxDistance on an active, enabled collider whose object's layer is in
    // layerMask. A ray with no direction hits nothing.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);
};

// 32 layers by name. Built in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
struct LayerMask {
    // Unknown names are skipped (with a warning).
    static int GetMask(std::initializer_list<std::string_view> layerNames);
    // -1 for an unknown name.
    static int NameToLayer(std::string_view layerName);
    static std::string LayerToName(int layer);
    // Out-of-range layers are refused with an error line.
    static void SetLayerName(int layer, std::string layerName);
};

}  // namespace engine
