#pragma once
#include <array>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

#include "render/gpu_mesh.h"
#include "render/shape_draw.h"

namespace render {

// The meshes shapes are drawn with: the unit primitives, the soft shadow disc, and the grids
// of open water and the bevelled boxes made on first use for each size they come in.
class ShapeMeshes {
public:
    void Init();
    const GpuMesh& For(const ShapeDraw& d);

private:
    std::array<GpuMesh, 6> meshes_;  // by ShapeRenderer::Shape
    GpuMesh softDisc_;
    std::map<std::pair<int, bool>, std::unique_ptr<GpuMesh>> gridPlanes_;  // by divisions, dense centre
    std::map<std::tuple<int, int, int>, std::unique_ptr<GpuMesh>> bevelledBoxes_;  // by cut in 256ths
};

}  // namespace render
