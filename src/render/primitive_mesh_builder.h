#pragma once
#include "engine/visual/shape_renderer.h"
#include "render/mesh_data.h"

namespace render {

// Unit-sized low-poly primitives centred at the origin (1 across on every axis), so a shape's
// `size` and `offset` become a plain scale and translation. Normals point outwards.
class PrimitiveMeshBuilder {
public:
    using Vector3Fractions = engine::Vector3;
    static MeshData Build(engine::ShapeRenderer::Shape shape);

    static MeshData Box();
    static MeshData Cylinder(int sides = 16);
    static MeshData Cone(int sides = 16);
    static MeshData Sphere(int rings = 8, int segments = 12);
    static MeshData Plane();  // in the xz plane, facing up
    // A box whose edges and corners are cut in by `cut` (fractions of the unit size per axis),
    // so that once scaled by a shape's size the cut is the same width on every edge.
    static MeshData BevelledBox(Vector3Fractions cut);
    // A plane of divisions x divisions shared-vertex squares, for a surface that swells; with
    // denseCentre the squares are small in the middle and grow towards the rim.
    static MeshData GridPlane(int divisions, bool denseCentre = false);
    // An open rowing-boat hull with walls of some thickness, bow towards +z.
    static MeshData Hull();
    // A flat disc facing up whose shade falls from 1 at the centre to 0 at the rim.
    static MeshData SoftDisc(int segments = 20);
};

}  // namespace render
