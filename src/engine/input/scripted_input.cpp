/*
 * Plays back a queue of input actions, one per engine frame. The public calls append closures to
 * the queue, and InputSystem::BeginFrame calls Feed, which runs the front one against the raw
 * state just before it is sampled. Longer gestures are built from Press, Move and Release, so they
 * take as many frames as the steps they queue.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {
namespace {
constexpr int kScriptFinger = 0;

// Point at `distance` along the polyline (clamped to its ends).
Vector2 PointAlong(const std::vector<Vector2>& pts, float distance) {
    // Uses up the distance segment by segment: 15 along (0,0), (10,0), (10,20) leaves 5 after the
    // first, and 5/20 of the second gives (10,5). Zero-length segments are skipped to avoid
    // dividing by zero. The list must not be empty, as the fallback is its last point.
    for (size_t i = 1; i < pts.size(); ++i) {
        float seg = Vector2::Distance(pts[i - 1], pts[i]);
        if (distance <= seg && seg > 0.f) return Vector2::Lerp(pts[i - 1], pts[i], distance / seg);
        distance -= seg;
    }
    return pts.back();
}
}  // namespace

ScriptedInput::ScriptedInput(Pointer pointer) : pointer_(pointer) {
    system_ = &Engine::Current().Service<InputSystem>();
    system_->SetSource(this);
}

// Clears the source only while it is still this object, so a source installed later keeps its
// place.
ScriptedInput::~ScriptedInput() {
    // The engine may already be gone in a test's teardown order; only touch a live one.
    if (Engine::HasCurrent() && system_ == &Engine::Current().Service<InputSystem>() && system_->source() == this)
        system_->SetSource(nullptr);
}

void ScriptedInput::PointerDown(InputSystem& in, Vector2 at) const {
    if (pointer_ == Pointer::Touch) {
        in.BeginTouch(kScriptFinger, at);
        return;
    }
    // The position goes first, so the press is sampled together with the place it happened.
    in.SetPointerPosition(at);
    in.PressMouseButton(0);
}

void ScriptedInput::PointerMove(InputSystem& in, Vector2 to) const {
    if (pointer_ == Pointer::Touch) in.MoveTouch(kScriptFinger, to);
    else in.SetPointerPosition(to);
}

void ScriptedInput::PointerUp(InputSystem& in) const {
    if (pointer_ == Pointer::Touch) in.EndTouch(kScriptFinger);
    else in.ReleaseMouseButton(0);
}

ScriptedInput& ScriptedInput::Press(Vector2 at) {
    return Frame([this, at](InputSystem& in) { PointerDown(in, at); });
}

ScriptedInput& ScriptedInput::Move(Vector2 to) {
    return Frame([this, to](InputSystem& in) { PointerMove(in, to); });
}

ScriptedInput& ScriptedInput::Release() {
    return Frame([this](InputSystem& in) { PointerUp(in); });
}

ScriptedInput& ScriptedInput::Tap(Vector2 at) { return Press(at).Release(); }

ScriptedInput& ScriptedInput::Click(Vector2 at) {
    // Both calls share one closure and so one frame; Press(at).Release() would spread the edges
    // over two.
    return Frame([this, at](InputSystem& in) {
        PointerDown(in, at);
        PointerUp(in);
    });
}

ScriptedInput& ScriptedInput::Drag(Vector2 from, Vector2 to, int frames) { return DragPath({from, to}, frames); }

ScriptedInput& ScriptedInput::DragPath(const std::vector<Vector2>& points, int frames) {
    if (points.empty()) return *this;
    Press(points.front());
    float length = 0.f;
    for (size_t i = 1; i < points.size(); ++i) length += Vector2::Distance(points[i - 1], points[i]);
    const int steps = std::max(frames, 1);
    // Each target is measured from the start of the path: a length of 30 over 3 frames gives moves
    // to 10, 20 and 30. With the press and the release that queues 5 frames.
    for (int f = 1; f <= steps; ++f) Move(PointAlong(points, length * static_cast<float>(f) / static_cast<float>(steps)));
    return Release();
}

ScriptedInput& ScriptedInput::Wait(int frames) {
    for (int i = 0; i < frames; ++i) Frame([](InputSystem&) {});
    return *this;
}

ScriptedInput& ScriptedInput::Scroll(Vector2 at, float notches) {
    return Frame([at, notches](InputSystem& in) {
        in.SetPointerPosition(at);
        in.Scroll({0.f, notches});
    });
}

ScriptedInput& ScriptedInput::KeyPress(KeyCode key) {
    return Frame([key](InputSystem& in) { in.PressKey(key); });
}

ScriptedInput& ScriptedInput::KeyRelease(KeyCode key) {
    return Frame([key](InputSystem& in) { in.ReleaseKey(key); });
}

ScriptedInput& ScriptedInput::KeyTap(KeyCode key) { return KeyPress(key).KeyRelease(key); }

ScriptedInput& ScriptedInput::Step(std::function<void(InputSystem&)> action) { return Frame(std::move(action)); }

void ScriptedInput::Feed(InputSystem& input) {
    if (frames_.empty()) return;
    // Taken off the queue before it runs, so an action may append frames of its own. An empty
    // function still uses up its frame.
    Action a = std::move(frames_.front());
    frames_.pop_front();
    if (a) a(input);
}

}  // namespace engine
