/*
 * Intersects a world ray with a box by moving the ray into the box's local space, where the box is
 * axis-aligned. Each axis narrows the span of t in which the ray is between that axis's two faces;
 * the ray hits if a span remains that is not wholly behind it. The axis and side that set the
 * chosen end of the span then give the normal, face index and texture coordinates.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/scene/transform.h"

namespace engine {
namespace {
float Axis(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
float SafeDiv(float a, float b) { return b != 0.f ? a / b : a; }
}  // namespace

std::optional<BoxCollider::Hit> BoxCollider::Intersect(const Ray& worldRay) const {
    if (worldRay.direction.sqrMagnitude() == 0.f) return std::nullopt;
    const Transform& t = transform();
    const Vector3 o = t.InverseTransformPoint(worldRay.origin);
    // Not normalised again: the same t must mark the same point on the local and the world ray.
    const Vector3 d = t.InverseTransformVector(worldRay.direction);
    const Vector3 half = Vector3{std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)} * 0.5f;
    const Vector3 lo = center - half, hi = center + half;

    // Slab test; t is in world units because the world direction has unit length.
    float tNear = -std::numeric_limits<float>::infinity(), tFar = std::numeric_limits<float>::infinity();
    int nearAxis = -1, farAxis = -1;
    bool nearPositive = false, farPositive = false;
    for (int i = 0; i < 3; ++i) {
        const float oi = Axis(o, i), di = Axis(d, i), l = Axis(lo, i), h = Axis(hi, i);
        // A ray parallel to this pair of faces never crosses them, so it only has to start between
        // them; starting exactly on a face counts.
        if (std::fabs(di) < 1e-12f) {
            if (oi < l || oi > h) return std::nullopt;
            continue;
        }
        float t0 = (l - oi) / di, t1 = (h - oi) / di;
        bool enterPositive = false;  // entering through the +axis face
        // Travelling down the axis meets the high face first: from 2 with direction -1 and faces
        // at -0.5 and 0.5, t0 = 2.5 and t1 = 1.5 swap, and the ray enters through the + face at
        // 1.5.
        if (t0 > t1) {
            std::swap(t0, t1);
            enterPositive = true;
        }
        if (t0 > tNear) { tNear = t0; nearAxis = i; nearPositive = enterPositive; }
        if (t1 < tFar) { tFar = t1; farAxis = i; farPositive = !enterPositive; }
        if (tNear > tFar) return std::nullopt;
    }
    if (tFar < 0.f) return std::nullopt;
    const bool inside = tNear < 0.f;
    const float dist = inside ? tFar : tNear;
    const int axis = inside ? farAxis : nearAxis;
    const bool positive = inside ? farPositive : nearPositive;
    if (axis < 0) return std::nullopt;

    Hit hit;
    hit.distance = dist;
    hit.point = worldRay.GetPoint(dist);
    Vector3 n{};
    (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = positive ? 1.f : -1.f;
    const Vector3 s = t.lossyScale();
    // Only one component is non-zero, so after normalising the division matters for its sign: a
    // scale of -2 turns the +1 of a mirrored face into -0.5.
    hit.normal = t.TransformDirection(Vector3{SafeDiv(n.x, s.x), SafeDiv(n.y, s.y), SafeDiv(n.z, s.z)}).normalized();
    hit.faceIndex = axis * 2 + (positive ? 1 : 0);
    // Face coordinates: the two other axes, 0..1 across the face.
    const Vector3 local = o + d * dist;
    // The axes follow in cyclic order: on a y face (axis 1) u runs along z and v along x.
    const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
    auto unit = [&](int i) { return SafeDiv(Axis(local, i) - Axis(lo, i), Axis(hi, i) - Axis(lo, i)); };
    hit.textureCoord = {unit(ua), unit(va)};
    return hit;
}

}  // namespace engine
