#include "engine/ui/canvas.h"

#include "engine/core/engine.h"
#include "engine/ui/event_system.h"

namespace engine {

// A canvas is what makes pointer routing worthwhile; make sure the router runs.
void Canvas::OnCreate() { Engine::Current().Service<EventSystem>(); }

Canvas* Canvas::Of(const SceneObject& object) { return object.GetComponentInParent<Canvas>(); }

}  // namespace engine
