#include "render/mesh_data.h"

#include <utility>

namespace render {

using engine::Vector3;

void MeshData::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
    Vector3 n = Vector3::Cross(b - a, c - a).normalized();
    // Every primitive is convex and centred, so outward means away from the centre.
    if (Vector3::Dot(n, (a + b + c) / 3.f) < 0.f) {
        std::swap(b, c);
        n = -n;
    }
    vertices.push_back({a, n});
    vertices.push_back({b, n});
    vertices.push_back({c, n});
}

}  // namespace render
