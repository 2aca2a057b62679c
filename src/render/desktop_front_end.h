#pragma once
#include <string>

#include "render/desktop_window.h"
#include "render/offscreen_target.h"
#include "render/rgba_image.h"
#include "render/scene_renderer.h"
#include "render/sdl_input_backend.h"
#include "render/shape_draw_collector.h"
#include "render/ui_renderer.h"

namespace render {

// The desktop side of one running engine: the window, what is drawn in it and the input that
// comes from it. The engine's frame loop stays with the caller.
class DesktopFrontEnd {
public:
    // False with `error` set when there is no display or no usable OpenGL 3.3.
    bool Open(const std::string& title, int width, int height, std::string& error);
    void Close();

    // Hands SDL's pending events to the engine: input, window size, pause while minimised.
    // False once the player has asked to close the window.
    bool PumpEvents();
    // Draws the scene as the main camera sees it, then the UI over it, and shows the frame.
    void Render();
    // The last frame drawn, top row first.
    RgbaImage Capture() const { return target_.ReadPixels(); }
    unsigned windowId() const { return window_.windowId(); }

private:
    void FollowWindowSize();
    void FollowFullScreenWish();

    DesktopWindow window_;
    OffscreenTarget target_;
    SceneRenderer scene_;
    ShapeDrawCollector shapes_;
    UiRenderer ui_;
    SdlInputBackend input_;
    bool fullScreenAsked_ = false;
};

}  // namespace render
