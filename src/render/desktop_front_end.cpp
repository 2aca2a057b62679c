#include "render/desktop_front_end.h"

#include <SDL2/SDL.h>

#include "render/glm_math.h"

#include "engine/camera/camera.h"
#include "engine/camera/screen.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "render/gl_api.h"
#include "render/shape_draw_collector.h"
#include "render/ui_draw_collector.h"

namespace render {

bool DesktopFrontEnd::Open(const std::string& title, int width, int height, const FrontEndOptions& options,
                           std::string& error) {
    options_ = options;
    if (options_.plainLook) options_.antiAliasing = AntiAliasing::None;
    DesktopWindow::Options windowOptions;
    windowOptions.samples = options_.drawToWindow ? samples() : 0;
    windowOptions.hidden = options_.hidden;
    if (!window_.Open(title, width, height, windowOptions, error)) return false;
    if (!scene_.Init(error) || !ui_.Init(error) ||
        (options_.antiAliasing == AntiAliasing::EdgeSmoothing && !smoothing_.Init(error))) {
        Close();
        return false;
    }
    shapes_.SetPlainLook(options_.plainLook);
    FollowWindowSize();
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
    if (SDL_Window* sdl = SDL_GetWindowFromID(window_.windowId())) SDL_GetWindowSize(sdl, &ww, &wh);
    input_.SetWindowSize(ww, wh, w, h);
}

void DesktopFrontEnd::FollowFullScreenWish() {
    // Only a change of the wish reaches the desktop: a desktop that ignores it is not asked
    // again every frame.
    const bool wanted = engine::Screen::fullScreen();
    if (wanted == fullScreenAsked_) return;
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
    FollowFullScreenWish();
    return keepRunning;
}

void DesktopFrontEnd::Render() {
    if (!window_.isOpen()) return;
    if (options_.drawToWindow) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width_, height_);
    } else {
        target_.Bind();
    }
    engine::Camera* camera = engine::Camera::main();
    const engine::Color sky = camera ? camera->backgroundColor : engine::Color{0.1f, 0.12f, 0.16f, 1.f};
    glClearColor(sky.r, sky.g, sky.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera) {
        const glm::mat4 view = glm::make_mat4(camera->worldToCameraMatrix().data());
        const glm::mat4 projection = glm::make_mat4(camera->projectionMatrix().data());
        const float time = engine::Time::time();
        const engine::Vector3 eye = camera->transform().position();
        const std::vector<ShapeDraw> draws = shapes_.Collect(view, time);
        scene_.Draw(draws, projection * view, {eye.x, eye.y, eye.z}, time);
        // The UI is smooth already, and drawn after.
        if (SmoothsEdges())
            smoothing_.Apply(EdgeSmoothingPass::EdgesOnScreen(draws, projection * view, width_, height_), width_, height_);
    }
    std::vector<UiDraw> ui = UiDrawCollector::Collect();
    UiDrawCollector::AppendOverlayLabels(ui, height_);
    ui_.Draw(ui, width_, height_);
}

void DesktopFrontEnd::Present() {
    if (!window_.isOpen()) return;
    if (!options_.drawToWindow) target_.BlitToWindow();
    window_.SwapBuffers();
}

RgbaImage DesktopFrontEnd::Capture() const {
    return options_.drawToWindow ? ReadFramebuffer(0, width_, height_) : target_.ReadPixels();
}

}  // namespace render
