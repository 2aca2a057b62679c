#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/vector.h"

namespace render {

struct MeshVertex {
    engine::Vector3 position;
    engine::Vector3 normal;
    float shade = 1.f;  // scales the drawn alpha: a soft edge without per-pixel work
};

// Triangles with one normal per face, for the flat low-poly look. With `indices` the vertices
// are shared (a smooth grid); without, every three vertices make a triangle.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    // For convex shapes centred at the origin: the winding is turned to face outwards.
    void AddTriangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c);
    void AddQuad(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d) {
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }
    // For any shape: the face is turned to look along `outward`. A triangle with no area is left out.
    void AddTriangleFacing(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 outward);
    void AddQuadFacing(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d,
                       engine::Vector3 outward) {
        AddTriangleFacing(a, b, c, outward);
        AddTriangleFacing(a, c, d, outward);
    }
};

}  // namespace render
