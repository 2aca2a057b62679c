#pragma once
#include "render/gl_api.h"
#include "render/shader_program.h"

namespace render {

// Anti-aliasing as a pass after the scene: the scene is drawn into a texture, then copied to
// the framebuffer bound at the time with its edges softened where neighbouring pixels differ
// sharply in brightness, along the edge's direction. Far cheaper than multisampling on a
// software rasterizer, where every extra sample is paid for.
class EdgeSmoothingPass {
public:
    EdgeSmoothingPass() = default;
    ~EdgeSmoothingPass();
    EdgeSmoothingPass(const EdgeSmoothingPass&) = delete;
    EdgeSmoothingPass& operator=(const EdgeSmoothingPass&) = delete;

    bool Init(std::string& error);
    // (Re)allocates the scene texture when the size changed; false when the driver refused it.
    bool Resize(int width, int height);
    // Binds the scene texture as the target of the scene's drawing.
    void BindForScene() const;
    // Draws the smoothed scene into `framebuffer` (0: the window's back buffer).
    void DrawInto(GLuint framebuffer);
    int width() const { return width_; }

private:
    void Release();
    ShaderProgram program_;
    GLuint vao_ = 0, framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace render
