#pragma once
#include <vector>

#include "render/glm_math.h"

#include "render/gl_api.h"
#include "render/shader_program.h"
#include "render/shape_draw.h"

namespace render {

// Pixels of the framebuffer, from the bottom-left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

// Anti-aliasing as a pass after the scene, in place: the part of the framebuffer where the
// scene has edges is copied aside, then drawn back with its edges softened where neighbouring
// pixels differ sharply in brightness. Open water and sky have no hard edges and are left as
// drawn, so the pass costs only the few pixels around the board and the figures; on a software
// rasterizer, where each pixel of a pass (and each extra sample of multisampling) is paid for,
// that is what makes it affordable.
class EdgeSmoothingPass {
public:
    // Frames of more pixels are left as drawn. At a phone's native resolution (1080 x 1920 and
    // up) a stair on a slanted edge is one pixel of some 400 to the inch, while the pass, over
    // most of the frame, would cost the software rasterizer more than the whole scene does.
    static constexpr long kMaxFramePixels = 1000000;

    EdgeSmoothingPass() = default;
    ~EdgeSmoothingPass();
    EdgeSmoothingPass(const EdgeSmoothingPass&) = delete;
    EdgeSmoothingPass& operator=(const EdgeSmoothingPass&) = delete;

    bool Init(std::string& error);
    // Smooths `area` of the bound framebuffer (`width` x `height` pixels in all).
    void Apply(PixelRect area, int width, int height);

    // Where on screen the shapes with hard edges lie (not water, shadows or see-through flakes),
    // with a pixel to spare; empty when none is in view.
    static PixelRect EdgesOnScreen(const std::vector<ShapeDraw>& draws, const glm::mat4& viewProjection, int width,
                                   int height);

private:
    ShaderProgram program_;
    GLuint vao_ = 0, copy_ = 0;
    int copyWidth_ = 0, copyHeight_ = 0;
};

}  // namespace render
