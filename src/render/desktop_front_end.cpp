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

bool DesktopFrontEnd::Open(const std::string& title, int width, int height, std::string& error) {
    if (!window_.Open(title, width, height, error)) return false;
    if (!scene_.Init(error) || !ui_.Init(error)) {
        Close();
        return false;
    }
    FollowWindowSize();
    if (target_.width() == 0) {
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
    target_.Resize(w, h);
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
    target_.Bind();
    engine::Camera* camera = engine::Camera::main();
    const engine::Color sky = camera ? camera->backgroundColor : engine::Color{0.1f, 0.12f, 0.16f, 1.f};
    glClearColor(sky.r, sky.g, sky.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera) {
        const glm::mat4 view = glm::make_mat4(camera->worldToCameraMatrix().data());
        const glm::mat4 projection = glm::make_mat4(camera->projectionMatrix().data());
        const float time = engine::Time::time();
        scene_.Draw(shapes_.Collect(view, time), projection * view, time);
    }
    ui_.Draw(UiDrawCollector::Collect(), target_.width(), target_.height());
    target_.BlitToWindow();
    window_.SwapBuffers();
}

}  // namespace render
