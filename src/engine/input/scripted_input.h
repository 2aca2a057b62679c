#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "engine/input/input_system.h"

namespace engine {

// Queues input frame by frame for tests and tools: each call appends frames, and every engine
// frame consumes one (an empty frame holds whatever is pressed). Installs itself as the current
// engine's input source for its lifetime.
class ScriptedInput : public InputSource {
public:
    // Mouse drives button 0; Touch drives finger 0 (which also moves the mouse, as on a phone).
    enum class Pointer { Mouse, Touch };

    explicit ScriptedInput(Pointer pointer = Pointer::Mouse);
    ~ScriptedInput() override;
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    ScriptedInput& Press(Vector2 at);
    ScriptedInput& Move(Vector2 to);
    ScriptedInput& Release();
    // Press in one frame, release in the next.
    ScriptedInput& Tap(Vector2 at);
    // Press and release between the same two frames: both edges in one frame.
    ScriptedInput& Click(Vector2 at);
    // Press at `from`, move evenly to `to` over `frames` frames, release in the frame after.
    ScriptedInput& Drag(Vector2 from, Vector2 to, int frames);
    // The same along a polyline, moving at an even speed over its whole length.
    ScriptedInput& DragPath(const std::vector<Vector2>& points, int frames);
    ScriptedInput& Wait(int frames);
    // Turns the mouse wheel by `notches` (y > 0 away from the user) over the pointer.
    ScriptedInput& Scroll(Vector2 at, float notches);
    ScriptedInput& KeyPress(KeyCode key);
    ScriptedInput& KeyRelease(KeyCode key);
    ScriptedInput& KeyTap(KeyCode key);
    // Anything else, in a frame of its own.
    ScriptedInput& Step(std::function<void(InputSystem&)> action);

    int pendingFrames() const { return static_cast<int>(frames_.size()); }
    bool done() const { return frames_.empty(); }
    void Feed(InputSystem& input) override;

private:
    using Action = std::function<void(InputSystem&)>;
    ScriptedInput& Frame(Action a) { frames_.push_back(std::move(a)); return *this; }
    void PointerDown(InputSystem& in, Vector2 at) const;
    void PointerMove(InputSystem& in, Vector2 to) const;
    void PointerUp(InputSystem& in) const;

    Pointer pointer_;
    std::deque<Action> frames_;
    InputSystem* system_ = nullptr;
};

}  // namespace engine
