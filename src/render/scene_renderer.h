#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "render/glm_math.h"

#include "render/gpu_mesh.h"
#include "render/shader_program.h"
#include "render/shape_draw.h"

namespace render {

// Draws resolved shapes with one directional light and a sky/ground ambient, flat shaded.
class SceneRenderer {
public:
    bool Init(std::string& error);
    // viewProjection = projection * worldToCamera; cameraForward is the view direction in world space.
    void Draw(const std::vector<ShapeDraw>& draws, const glm::mat4& viewProjection, float time);

private:
    ShaderProgram program_;
    std::array<GpuMesh, 5> meshes_;  // by ShapeRenderer::Shape
};

}  // namespace render
