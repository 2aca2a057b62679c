/*
 * Fills a strip's material from a point given by an object's position. FillIt restarts the fill at
 * 0 and sets its centre, then OnTick raises it by deltaTime / fillingTime until it reaches 1.
 * OnStart must come first, because it gives the strip the material that both write to.
 */
#include "rescue/ground_bar.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/visual/shape_renderer.h"

namespace {
constexpr const char* kFillProperty = "colorFill";
constexpr const char* kCenterProperty = "center";
}  // namespace

void GroundBar::OnStart() {
    engine::ShapeRenderer* renderer = GetComponent<engine::ShapeRenderer>();
    if (!renderer) {
        engine::Log::Warning(gameObject().name + ": GroundBar has no renderer; filling changes nothing visible");
        matInside = std::make_shared<engine::Material>("GroundBar");
        return;
    }
    // A copy of the renderer's material, so that filling this strip does not change others that
    // share the original.
    matInside = renderer->material ? std::make_shared<engine::Material>(*renderer->material)
                                   : std::make_shared<engine::Material>("GroundBar");
    renderer->material = matInside;
}

void GroundBar::FillIt(engine::Transform& ballT) {
    loc = transform().InverseTransformPoint(ballT.position());
    // A zero scale would divide by zero below, so no fill starts and a running one goes on.
    if (horizontalScale == 0.f) return;
    fill = 0.f;
    if (matInside) {
        matInside->SetFloat(kFillProperty, 0.f);
        // A ball at local x 0.2 on a strip of scale 4 gives a centre of 0.2 * 10 / 4 = 0.5.
        matInside->SetFloat(kCenterProperty, loc.x * 10.f / horizontalScale);
    }
    fillStart = true;
}

void GroundBar::OnTick() {
    if (fillStart) {
        // A zero filling time fills at once rather than dividing by zero.
        fill = fillingTime > 0.f ? fill + engine::Time::deltaTime() / fillingTime : 1.f;
        if (matInside) matInside->SetFloat(kFillProperty, fill);
        if (fill >= 1.f) {
            fillStart = false;
            fill = 1.f;
        }
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::F) && ball) FillIt(ball->transform());
}
