#pragma once
#include <string>

#include "render/desktop_window.h"
#include "render/frame_drawer.h"
#include "render/offscreen_target.h"
#include "render/rgba_image.h"
#include "render/sdl_input_backend.h"

namespace render {

enum class AntiAliasing { None, EdgeSmoothing, Multisample };

struct FrontEndOptions {
    // Draw straight into the window's back buffer; off, into an offscreen target copied to the
    // window when shown (needed where the window is hidden or covered, as for pictures).
    bool drawToWindow = true;
    AntiAliasing antiAliasing = AntiAliasing::EdgeSmoothing;
    bool plainLook = false;  // the look of before: no bevels, swell, shadows or anti-aliasing
    bool hidden = false;
    // The edge-smoothing pass runs on frames of at most this many pixels.
    long edgeSmoothingMaxPixels = EdgeSmoothingPass::kMaxFramePixels;
};

// The desktop side of one running engine: the window, what is drawn in it and the input that
// comes from it. The engine's frame loop stays with the caller.
class DesktopFrontEnd {
public:
    // False with `error` set when there is no display or no usable OpenGL 3.3.
    bool Open(const std::string& title, int width, int height, std::string& error) {
        return Open(title, width, height, FrontEndOptions{}, error);
    }
    bool Open(const std::string& title, int width, int height, const FrontEndOptions& options, std::string& error);
    void Close();
    // The window at a new size, followed from the next PumpEvents on.
    void ResizeWindow(int width, int height) { window_.SetSize(width, height); }

    // Hands SDL's pending events to the engine: input, window size, pause while minimised.
    // False once the player has asked to close the window.
    bool PumpEvents();
    // Draws the scene as the main camera sees it, then the UI over it, not yet shown.
    void Render();
    // Shows the frame drawn last.
    void Present();
    // The frame drawn last, top row first: read between Render and Present.
    RgbaImage Capture() const;
    unsigned windowId() const { return window_.windowId(); }

private:
    void FollowWindowSize();
    void FollowFullScreenWish();
    int samples() const { return options_.antiAliasing == AntiAliasing::Multisample ? 4 : 0; }

    FrontEndOptions options_;
    int width_ = 0, height_ = 0;
    DesktopWindow window_;
    OffscreenTarget target_;
    FrameDrawer drawer_;
    SdlInputBackend input_;
    bool fullScreenAsked_ = false;
};

}  // namespace render
