/*
 * Answers static input queries by asking the current engine's InputSystem, which is looked up anew
 * on each call, so no state is kept here. The answers are what the latest BeginFrame sampled; raw
 * input written after it does not show until the next one.
 */
#include "engine/input/input.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"

namespace engine {
namespace {
InputSystem& System() { return Engine::Current().Service<InputSystem>(); }
}  // namespace

bool Input::GetMouseButtonDown(int button) { return System().mouseButtonDown(button); }
bool Input::GetMouseButton(int button) { return System().mouseButtonHeld(button); }
bool Input::GetMouseButtonUp(int button) { return System().mouseButtonUp(button); }

Vector3 Input::mousePosition() {
    Vector2 p = System().pointerPosition();
    return {p.x, p.y, 0.f};
}

Vector2 Input::mouseScrollDelta() { return System().scrollDelta(); }

int Input::touchCount() { return static_cast<int>(System().touches().size()); }

Touch Input::GetTouch(int index) {
    const auto& t = System().touches();
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Log::Error("Index out of bounds: touch " + std::to_string(index) + " of " + std::to_string(t.size()));
        return {};
    }
    // Returned by value, so the caller's touch stays valid when the next BeginFrame rebuilds the
    // list.
    return t[static_cast<size_t>(index)];
}

bool Input::GetKeyDown(KeyCode key) { return System().keyDown(key); }
bool Input::GetKey(KeyCode key) { return System().keyHeld(key); }
bool Input::GetKeyUp(KeyCode key) { return System().keyUp(key); }

}  // namespace engine
