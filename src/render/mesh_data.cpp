#include "render/mesh_data.h"

#include <utility>

namespace render {

using engine::Vector3;

void MeshData::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
    // Every primitive is convex and centred, so outward means away from the centre.
    AddTriangleFacing(a, b, c, (a + b + c) / 3.f);
}

void MeshData::AddTriangleFacing(Vector3 a, Vector3 b, Vector3 c, Vector3 outward) {
    Vector3 n = Vector3::Cross(b - a, c - a);
    if (n.sqrMagnitude() < 1e-14f) return;
    if (Vector3::Dot(n, outward) < 0.f) {
        std::swap(b, c);
        n = -n;
    }
    n = n.normalized();
    vertices.push_back({a, n});
    vertices.push_back({b, n});
    vertices.push_back({c, n});
}

}  // namespace render
