#pragma once
#include "engine/visual/shape_renderer.h"
#include "render/mesh_data.h"

namespace render {

// Unit-sized low-poly primitives centred at the origin (1 across on every axis), so a shape's
// `size` and `offset` become a plain scale and translation. Normals point outwards.
class PrimitiveMeshBuilder {
public:
    static MeshData Build(engine::ShapeRenderer::Shape shape);

    static MeshData Box();
    static MeshData Cylinder(int sides = 16);
    static MeshData Cone(int sides = 16);
    static MeshData Sphere(int rings = 8, int segments = 12);
    static MeshData Plane();  // in the xz plane, facing up
};

}  // namespace render
