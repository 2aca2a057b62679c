/*
 * Draws one frame into whichever framebuffer is bound: clear, scene, optional edge smoothing, UI.
 * Init has to succeed first, as it builds the GL programs and settles the look that Draw then
 * follows. Without a main camera the scene and the smoothing are skipped, while the clear and the
 * UI still happen.
 */
#include "render/frame_drawer.h"

#include "engine/camera/camera.h"
#include "engine/core/time.h"
#include "render/gl_api.h"
#include "render/glm_math.h"
#include "render/ui_draw_collector.h"

namespace render {

bool FrameDrawer::Init(const Look& look, std::string& error) {
    look_ = look;
    // Settled before the flag is tested below, so the plain look never builds the smoothing pass
    // and Draw, testing the same flag, never runs it.
    if (look_.plainLook) look_.edgeSmoothing = false;
    if (!scene_.Init(error) || !ui_.Init(error) || (look_.edgeSmoothing && !smoothing_.Init(error))) return false;
    // Every program is built: the driver may drop its shader compiler's memory (megabytes of
    // built-in functions in a software driver) until something compiles again.
    glReleaseShaderCompiler();
    shapes_.SetPlainLook(look_.plainLook);
    return true;
}

void FrameDrawer::Draw(int width, int height) {
    glViewport(0, 0, width, height);
    engine::Camera* camera = engine::Camera::main();
    const engine::Color sky = camera ? camera->backgroundColor : engine::Color{0.1f, 0.12f, 0.16f, 1.f};
    glClearColor(sky.r, sky.g, sky.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera) {
        const glm::mat4 view = glm::make_mat4(camera->worldToCameraMatrix().data());
        const glm::mat4 projection = glm::make_mat4(camera->projectionMatrix().data());
        const float time = engine::Time::time();
        const engine::Vector3 eye = camera->transform().position();
        // The same list feeds the scene and the edge search, so the smoothed area fits the shapes
        // just drawn.
        const std::vector<ShapeDraw> draws = shapes_.Collect(view, time);
        scene_.Draw(draws, projection * view, {eye.x, eye.y, eye.z}, time);
        // The UI is smooth already, and drawn after.
        if (look_.edgeSmoothing && static_cast<long>(width) * height <= look_.edgeSmoothingMaxPixels)
            smoothing_.Apply(EdgeSmoothingPass::EdgesOnScreen(draws, projection * view, width, height), width, height);
    }
    std::vector<UiDraw> ui = UiDrawCollector::Collect();
    UiDrawCollector::AppendOverlayLabels(ui, height);
    ui_.Draw(ui, width, height);
}

}  // namespace render
