/*
 * Ties the window, the drawer, the offscreen target and SDL input together for one engine. Open
 * comes first and settles the options; after that a frame runs PumpEvents, Render, then Present.
 * FollowWindowSize keeps the drawing size, the target, the engine's screen and the input scaling
 * in step, at opening, on resize events and after a full-screen change.
 */
#include "render/desktop_front_end.h"

#include <SDL2/SDL.h>

#include "engine/camera/screen.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "render/gl_api.h"

namespace render {

bool DesktopFrontEnd::Open(const std::string& title, int width, int height, const FrontEndOptions& options,
                           std::string& error) {
    options_ = options;
    // Must come before samples() is read below, so that a plain look also gets no multisampling.
    if (options_.plainLook) options_.antiAliasing = AntiAliasing::None;
    DesktopWindow::Options windowOptions;
    // When drawing offscreen the samples belong to the target, and the window needs none.
    windowOptions.samples = options_.drawToWindow ? samples() : 0;
    windowOptions.hidden = options_.hidden;
    if (!window_.Open(title, width, height, windowOptions, error)) return false;
    FrameDrawer::Look look;
    look.edgeSmoothing = options_.antiAliasing == AntiAliasing::EdgeSmoothing;
    look.plainLook = options_.plainLook;
    look.edgeSmoothingMaxPixels = options_.edgeSmoothingMaxPixels;
    if (!drawer_.Init(look, error)) {
        Close();
        return false;
    }
    FollowWindowSize();
    // The target was sized just above; a width still at 0 means there is nothing to draw into.
    if (!options_.drawToWindow && target_.width() == 0) {
        error = "the OpenGL driver refused an offscreen framebuffer";
        Close();
        return false;
    }
    return true;
}

void DesktopFrontEnd::Close() { window_.Close(); }

void DesktopFrontEnd::FollowWindowSize() {
    int w = 0, h = 0;
    window_.DrawableSize(w, h);
    if (w <= 0 || h <= 0) return;  // minimised: keep the last size
    width_ = w;
    height_ = h;
    if (!options_.drawToWindow) target_.Resize(w, h, samples());
    engine::Screen::SetSize(w, h);
    int ww = w, wh = h;
    // Window size and drawable size differ on high-DPI screens, for example 800 against 1600
    // across, so input is given both. Without a window the drawable size stands for both.
    if (SDL_Window* sdl = SDL_GetWindowFromID(window_.windowId())) SDL_GetWindowSize(sdl, &ww, &wh);
    input_.SetWindowSize(ww, wh, w, h);
}

void DesktopFrontEnd::FollowFullScreenWish() {
    // Only a change of the wish reaches the desktop: a desktop that ignores it is not asked
    // again every frame.
    const bool wanted = engine::Screen::fullScreen();
    if (wanted == fullScreenAsked_) return;
    // Noted before the attempt, so a refusal also counts as asked.
    fullScreenAsked_ = wanted;
    if (!window_.SetFullScreen(wanted))
        engine::Log::Warning(std::string("Full screen refused by the desktop: ") + SDL_GetError());
    FollowWindowSize();
}

bool DesktopFrontEnd::PumpEvents() {
    auto& input = engine::Engine::Current().Service<engine::InputSystem>();
    bool keepRunning = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The loop goes on after a close request, so the rest of the queue is still handled.
        if (e.type == SDL_QUIT) keepRunning = false;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) keepRunning = false;
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
            FollowWindowSize();
        // A minimised window is the desktop's way of sending the game to the background.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MINIMIZED)
            engine::Engine::Current().SetPaused(true);
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_RESTORED)
            engine::Engine::Current().SetPaused(false);
        input_.Handle(e, input);
    }
    // Runs once the queue is empty, and so at most one full-screen switch happens per call.
    FollowFullScreenWish();
    return keepRunning;
}

void DesktopFrontEnd::Render() {
    if (!window_.isOpen()) return;
    if (options_.drawToWindow)
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    else
        target_.Bind();
    drawer_.Draw(width_, height_);
}

void DesktopFrontEnd::Present() {
    if (!window_.isOpen()) return;
    if (!options_.drawToWindow) target_.BlitToWindow();
    window_.SwapBuffers();
}

RgbaImage DesktopFrontEnd::Capture() const {
    // The window's back buffer is undefined after a swap, hence reading it before Present.
    return options_.drawToWindow ? ReadFramebuffer(0, width_, height_) : target_.ReadPixels();
}

}  // namespace render
