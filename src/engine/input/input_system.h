#pragma once
#include <array>
#include <vector>

#include "engine/core/engine_service.h"
#include "engine/input/input.h"

namespace engine {

class InputSystem;

// Something that writes raw input just before each frame samples it (scripted tests, replays).
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Feed(InputSystem& input) = 0;
};

// Raw pointer, touch and key state, written by a backend between frames, turned into this
// frame's down / held / up edges in BeginFrame. A press and a release between two frames
// give both edges in one frame, so nothing a fast finger does is lost.
class InputSystem : public EngineService {
public:
    static constexpr int kMouseButtons = 3;

    // --- backend side (between frames) ---
    void SetPointerPosition(Vector2 pixels) { rawPointer_ = pixels; }
    void PressMouseButton(int button);
    void ReleaseMouseButton(int button);
    // Touches keep their order of beginning; an unknown finger is ignored.
    void BeginTouch(int fingerId, Vector2 pixels);
    void MoveTouch(int fingerId, Vector2 pixels);
    void EndTouch(int fingerId);
    void CancelTouch(int fingerId);
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    // Wheel turns since the last frame add up; y > 0 turns away from the user (scrolls up).
    void Scroll(Vector2 notches) { rawScroll_ = rawScroll_ + notches; }
    // Focus lost: everything held is let go (touches cancelled).
    void ReleaseAll();
    // The first finger also drives mouse button 0 and the pointer position, as on a phone.
    bool simulateMouseWithTouches = true;
    // At most one source; null clears it.
    void SetSource(InputSource* source) { source_ = source; }
    InputSource* source() const { return source_; }

    // --- frame side ---
    void BeginFrame() override;
    bool mouseButtonDown(int b) const { return Valid(b) && mouse_[b].down; }
    bool mouseButtonHeld(int b) const { return Valid(b) && mouse_[b].held; }
    bool mouseButtonUp(int b) const { return Valid(b) && mouse_[b].up; }
    Vector2 pointerPosition() const { return pointer_; }
    Vector2 scrollDelta() const { return scroll_; }
    const std::vector<Touch>& touches() const { return touches_; }
    bool keyDown(KeyCode k) const { return KeyValid(k) && keys_[Index(k)].down; }
    bool keyHeld(KeyCode k) const { return KeyValid(k) && keys_[Index(k)].held; }
    bool keyUp(KeyCode k) const { return KeyValid(k) && keys_[Index(k)].up; }

private:
    struct Button {
        bool rawHeld = false;
        int presses = 0, releases = 0;  // since the last sample
        bool down = false, held = false, up = false;
        void Press() { if (!rawHeld) { rawHeld = true; ++presses; } }
        void Release() { if (rawHeld) { rawHeld = false; ++releases; } }
        void Sample();
    };
    struct RawTouch {
        int fingerId = 0;
        Vector2 position, sampledPosition;
        bool reported = false;  // its Began phase has been seen by a frame
        bool ended = false, canceled = false;
    };
    static bool Valid(int b) { return b >= 0 && b < kMouseButtons; }
    static bool KeyValid(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count; }
    static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
    RawTouch* FindTouch(int fingerId);
    void FinishTouch(int fingerId, bool canceled);

    Vector2 rawPointer_, pointer_;
    Vector2 rawScroll_, scroll_;
    std::array<Button, kMouseButtons> mouse_{};
    std::array<Button, static_cast<size_t>(KeyCode::Count)> keys_{};
    std::vector<RawTouch> rawTouches_;
    std::vector<Touch> touches_;
    int primaryFinger_ = -1;
    InputSource* source_ = nullptr;
};

}  // namespace engine
