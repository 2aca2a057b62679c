#pragma once
#include "engine/core/engine_service.h"
#include "engine/core/handle.h"
#include "engine/math/vector.h"
#include "engine/scene/scene_object.h"

namespace engine {

class Graphic;

struct PointerEventData {
    Vector2 position;  // pixels
    int button = 0;
    SceneObject* pointerPress = nullptr;  // the object that took the pointer-down, if any
};

// Implemented by components on widgets. A pointer event goes to the topmost widget under the
// pointer, or up to its nearest ancestor that handles that event, and to every handler there.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};
// A click is a press and a release over the same handler.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

// Routes the primary pointer (mouse button 0, or the first finger) to UI widgets at the start
// of every frame, right after input is sampled. The topmost widget is the one on the canvas
// with the highest sortingOrder, then the latest in hierarchy order (later siblings on top).
class EventSystem : public EngineService {
public:
    EventSystem();
    static EventSystem& current();

    void BeginFrame() override;
    // Whether a raycast-target widget is under the pointer now.
    static bool IsPointerOverGameObject();
    // The topmost raycast-target widget at a point, or null.
    static Graphic* RaycastAt(Vector2 screenPoint);

private:
    Handle<SceneObject> pressed_;  // took the pointer-down
    Handle<SceneObject> clickTarget_;
};

}  // namespace engine
