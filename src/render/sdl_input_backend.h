#pragma once
#include <cstdint>
#include <map>

#include "engine/input/input_system.h"

union SDL_Event;

namespace render {

// Feeds SDL's mouse, finger and key events into the engine's input state. The left button or
// the first finger is the primary pointer; positions become drawable pixels with the origin at
// the bottom left.
class SdlInputBackend {
public:
    // Window size in screen units and the drawable size in pixels (they differ on high-DPI).
    void SetWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // True when the event was input and has been handed on.
    bool Handle(const SDL_Event& event, engine::InputSystem& input);

    static engine::KeyCode KeyFor(int sdlKeycode);
    engine::Vector2 ToPixels(float windowX, float windowY) const;

private:
    int FingerIndex(std::int64_t sdlFinger, bool create);

    int windowWidth_ = 1, windowHeight_ = 1, drawableWidth_ = 1, drawableHeight_ = 1;
    std::map<std::int64_t, int> fingers_;
    int nextFinger_ = 0;
};

}  // namespace render
