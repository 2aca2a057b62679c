#pragma once
#include <vector>

#include "engine/math/vector.h"

namespace render {

struct MeshVertex {
    engine::Vector3 position;
    engine::Vector3 normal;
};

// Unindexed triangles with one normal per face, for the flat low-poly look.
struct MeshData {
    std::vector<MeshVertex> vertices;

    void AddTriangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c);
    void AddQuad(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d) {
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }
};

}  // namespace render
