/*
 * Finds the canvas governing an object and works out its pixel scale from the current screen size
 * at each call, so a resize needs no notification.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/camera/screen.h"
#include "engine/core/engine.h"
#include "engine/ui/event_system.h"

namespace engine {

// A canvas is what makes pointer routing worthwhile; make sure the router runs.
void Canvas::OnCreate() { Engine::Current().Service<EventSystem>(); }

Canvas* Canvas::Of(const SceneObject& object) { return object.GetComponentInParent<Canvas>(); }

float Canvas::scaleFactor() const {
    // Also keeps the divisions below from dividing by zero.
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return 1.f;
    // A 1000x500 reference on a 1500x1000 screen gives min(1.5, 2) = 1.5.
    return std::min(static_cast<float>(Screen::width()) / referenceResolution.x,
                    static_cast<float>(Screen::height()) / referenceResolution.y);
}

float Canvas::ScaleOf(const SceneObject& object) {
    const Canvas* canvas = Of(object);
    return canvas ? canvas->scaleFactor() : 1.f;
}

}  // namespace engine
