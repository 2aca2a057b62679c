/*
 * Finds the nearest box a ray hits and keeps the table of layer names. Raycast walks the active
 * colliders, filters them by their object's layer bit and leaves the geometry to
 * BoxCollider::Intersect. LayerMask turns names into such bits; its table affects name lookups
 * only, so a mask already built stays the same when a layer is renamed.
 */
#include "engine/physics/physics.h"

#include <array>
#include <cmath>

#include "engine/core/statics.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/scene_components.h"

namespace engine {
namespace {
constexpr int kLayerCount = 32;

std::array<std::string, kLayerCount> DefaultLayerNames() {
    std::array<std::string, kLayerCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}
std::array<std::string, kLayerCount> layerNames = DefaultLayerNames();
}  // namespace

ENGINE_STATIC_RESET({ layerNames = DefaultLayerNames(); });

SceneObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    // Written as a negated comparison so that a NaN distance is refused along with negative ones.
    if (!(maxDistance >= 0.f) || ray.direction.sqrMagnitude() == 0.f) return false;
    bool found = false;
    for (BoxCollider* c : ActiveComponentsInScenes<BoxCollider>()) {
        const int layer = c->gameObject().layer;
        // The range test comes first because shifting by a negative or too large layer is
        // undefined.
        if (layer < 0 || layer >= kLayerCount || !(layerMask & (1 << layer))) continue;
        auto h = c->Intersect(ray);
        // A hit exactly at maxDistance counts, and on equal distances the collider visited first
        // wins. `hit` is left untouched when nothing is found.
        if (!h || h->distance > maxDistance || (found && h->distance >= hit.distance)) continue;
        found = true;
        hit.point = h->point;
        hit.normal = h->normal;
        hit.distance = h->distance;
        hit.textureCoord = h->textureCoord;
        // The face is split along the diagonal u + v = 1: face 3 at (0.7, 0.6) gives triangle 7,
        // at (0.2, 0.3) triangle 6.
        hit.triangleIndex = h->faceIndex * 2 + (h->textureCoord.x + h->textureCoord.y > 1.f ? 1 : 0);
        hit.collider = c;
        hit.transform = &c->transform();
    }
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, layerMask);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Warning("LayerMask: unknown layer \"" + std::string(n) + "\"");
            continue;
        }
        // "Default" and "Water" give 1 | 16 = 17; with no known name the mask stays 0 and matches
        // no layer.
        mask |= 1 << layer;
    }
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this an empty name would find the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (layerNames[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < kLayerCount ? layerNames[layer] : std::string();
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("LayerMask: layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    // Names need not be unique: NameToLayer returns the lowest layer that carries one.
    layerNames[layer] = std::move(name);
}

}  // namespace engine
