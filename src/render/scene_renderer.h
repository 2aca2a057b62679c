#pragma once
#include <string>
#include <vector>

#include "render/glm_math.h"

#include "render/shader_program.h"
#include "render/shape_draw.h"
#include "render/shape_meshes.h"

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
    ShaderProgram program_;
    ShapeMeshes meshes_;
};

}  // namespace render
