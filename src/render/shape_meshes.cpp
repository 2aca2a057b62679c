/*
 * Uploads the fixed meshes once in Init, then picks one for each draw, checking soft shadow, grid
 * and bevel before falling back on the plain primitive. Grids and bevelled boxes are built the
 * first time they are asked for and kept, while the disc and primitives need Init to have run
 * first.
 */
#include "render/shape_meshes.h"

#include <cmath>

#include "render/primitive_mesh_builder.h"

namespace render {

namespace {
// Whole 256ths let nearly equal cuts share a mesh: 0.1 gives 25.6, so key 26. The shared mesh has
// the exact cut of whichever draw came first.
int Key(float fraction) { return static_cast<int>(std::lround(fraction * 256.f)); }
}  // namespace

void ShapeMeshes::Init() {
    using Shape = engine::ShapeRenderer::Shape;
    for (Shape s : {Shape::Box, Shape::Cylinder, Shape::Sphere, Shape::Cone, Shape::Plane, Shape::Hull})
        meshes_[static_cast<size_t>(s)].Upload(PrimitiveMeshBuilder::Build(s));
    softDisc_.Upload(PrimitiveMeshBuilder::SoftDisc());
}

const GpuMesh& ShapeMeshes::For(const ShapeDraw& d) {
    if (d.softShadow) return softDisc_;
    if (d.gridDivisions > 0) {
        auto& mesh = gridPlanes_[{d.gridDivisions, d.gridDenseCentre}];
        if (!mesh) {
            mesh = std::make_unique<GpuMesh>();
            mesh->Upload(PrimitiveMeshBuilder::GridPlane(d.gridDivisions, d.gridDenseCentre));
        }
        return *mesh;
    }
    if (d.bevelCut != glm::vec3(0.f)) {
        auto& mesh = bevelledBoxes_[{Key(d.bevelCut.x), Key(d.bevelCut.y), Key(d.bevelCut.z)}];
        if (!mesh) {
            mesh = std::make_unique<GpuMesh>();
            mesh->Upload(PrimitiveMeshBuilder::BevelledBox({d.bevelCut.x, d.bevelCut.y, d.bevelCut.z}));
        }
        return *mesh;
    }
    return meshes_[static_cast<size_t>(d.shape)];
}

}  // namespace render
