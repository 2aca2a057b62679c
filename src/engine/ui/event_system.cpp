/*
 * Turns mouse button changes into pointer calls on widget components. Each frame, BeginFrame finds
 * the topmost graphic under the pointer and climbs from it to the nearest object with an active
 * handler for the event. The press stores two targets, one for the release and one for the click,
 * and these are kept as handles between frames. The release uses them up, and a click follows only
 * if the pointer is again over the same click handler.
 */
#include "engine/ui/event_system.h"

#include <exception>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/physics/scene_components.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

template <class H>
std::vector<H*> HandlersOn(SceneObject& object) {
    // Handlers are collected before any is called, so a handler that adds components does not
    // disturb the loop in Send.
    std::vector<H*> out;
    for (const auto& c : object.components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && !c->IsDestroyed() && c->isActiveAndEnabled()) out.push_back(h);
    return out;
}

// The hit object or its nearest ancestor that handles H.
template <class H>
SceneObject* HandlerObject(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->parentObject())
        if (!HandlersOn<H>(*o).empty()) return o;
    return nullptr;
}

// A throwing handler is logged and the others on the object still run.
template <class H, class F>
void Send(SceneObject* object, const char* what, F&& call) {
    if (!object || object->IsDestroyed()) return;
    // Holds the object in memory until the last handler returns, even if one of them removes it
    // from the scene.
    std::shared_ptr<Object> keep = object->shared_from_this();
    for (H* h : HandlersOn<H>(*object)) {
        try {
            call(*h);
        } catch (const std::exception& e) {
            Log::Exception(std::string(what) + " of " + object->name + ": " + e.what());
        } catch (...) {
            Log::Exception(std::string(what) + " of " + object->name + " failed");
        }
    }
}

}  // namespace

// Input is sampled before any pointer is routed: the input service must come first in the frame.
EventSystem::EventSystem() { Engine::Current().Service<InputSystem>(); }

EventSystem& EventSystem::current() { return Engine::Current().Service<EventSystem>(); }

Graphic* EventSystem::RaycastAt(Vector2 p) {
    Graphic* top = nullptr;
    // Not compared until a first hit is found, so negative orders work too: hits with orders -1,
    // 2, 2 end on the last one.
    int topOrder = 0;
    for (Graphic* g : ActiveComponentsInScenes<Graphic>()) {
        if (!g->raycastTarget) continue;
        const Canvas* canvas = Canvas::Of(g->gameObject());
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        if (!CanvasGroup::BlocksRaycastsOf(g->gameObject()) || !g->screenRect().Contains(p)) continue;
        // Hierarchy order runs bottom to top, so a later equal order wins.
        if (!top || canvas->sortingOrder >= topOrder) {
            top = g;
            topOrder = canvas->sortingOrder;
        }
    }
    return top;
}

bool EventSystem::IsPointerOverGameObject() {
    return RaycastAt(Engine::Current().Service<InputSystem>().pointerPosition()) != nullptr;
}

void EventSystem::BeginFrame() {
    InputSystem& input = Engine::Current().Service<InputSystem>();
    PointerEventData data;
    data.position = input.pointerPosition();
    auto hitObject = [&]() -> SceneObject* {
        Graphic* g = RaycastAt(data.position);
        return g ? &g->gameObject() : nullptr;
    };
    if (input.mouseButtonDown(0)) {
        SceneObject* hit = hitObject();
        SceneObject* press = HandlerObject<IPointerDownHandler>(hit);
        pressed_ = press;
        // May differ from the pressed object, for example when a child handles the press and its
        // parent the click.
        clickTarget_ = HandlerObject<IPointerClickHandler>(hit);
        data.pointerPress = press;
        Send<IPointerDownHandler>(press, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    }
    // Tested after the press, so a press and release within one frame still arrive in order.
    if (input.mouseButtonUp(0)) {
        SceneObject* press = pressed_.get();
        SceneObject* click = clickTarget_.get();
        // Cleared before handlers run, so each press is released at most once.
        pressed_ = nullptr;
        clickTarget_ = nullptr;
        data.pointerPress = press;
        Send<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // The hit test is repeated after the up handlers, so changes they make to the widgets
        // count. Pressing one child of a button and releasing over another still clicks, as both
        // lead up to the button.
        if (click && HandlerObject<IPointerClickHandler>(hitObject()) == click)
            Send<IPointerClickHandler>(click, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
}

}  // namespace engine
