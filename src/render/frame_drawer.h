#pragma once
#include <string>

#include "render/edge_smoothing_pass.h"
#include "render/scene_renderer.h"
#include "render/shape_draw_collector.h"
#include "render/ui_renderer.h"

namespace render {

// One picture of the running game into the bound framebuffer: the sky, the scene as the main
// camera sees it, its edges smoothed, then the UI. Every front end draws its frames with it.
class FrameDrawer {
public:
    struct Look {
        bool edgeSmoothing = true;
        bool plainLook = false;  // the look of before: no bevels, swell, shadows or anti-aliasing
        // The edge-smoothing pass runs on frames of at most this many pixels.
        long edgeSmoothingMaxPixels = EdgeSmoothingPass::kMaxFramePixels;
    };
    // False with `error` set when a shader does not build on this OpenGL.
    bool Init(const Look& look, std::string& error);
    void Draw(int width, int height);

private:
    Look look_;
    EdgeSmoothingPass smoothing_;
    SceneRenderer scene_;
    ShapeDrawCollector shapes_;
    UiRenderer ui_;
};

}  // namespace render
