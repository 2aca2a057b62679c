#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "render/glm_math.h"

#include "render/gpu_mesh.h"
#include "render/shader_program.h"
#include "render/shape_draw.h"

namespace render {

// Draws resolved shapes with one directional light and a sky/ground ambient, flat shaded.
// All lighting, the swell of open water and its highlights are worked out per vertex: at this
// low-poly style that looks the same as per pixel, and the software rasterizer pays per pixel.
class SceneRenderer {
public:
    bool Init(std::string& error);
    // viewProjection = projection * worldToCamera; eye is the camera's position in the world.
    void Draw(const std::vector<ShapeDraw>& draws, const glm::mat4& viewProjection, glm::vec3 eye, float time);

private:
    const GpuMesh& MeshFor(const ShapeDraw& d);

    ShaderProgram program_;
    std::array<GpuMesh, 6> meshes_;  // by ShapeRenderer::Shape
    GpuMesh softDisc_;
    std::map<std::pair<int, bool>, std::unique_ptr<GpuMesh>> gridPlanes_;  // by divisions, dense centre
    std::map<std::tuple<int, int, int>, std::unique_ptr<GpuMesh>> bevelledBoxes_;  // by cut in 256ths
};

}  // namespace render
