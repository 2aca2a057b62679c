#pragma once
#include <string_view>

#include "engine/input/input_system.h"

namespace web {

// Feeds the page's touch, mouse and key events into the engine's input state. Positions come
// in CSS pixels from the canvas's top left and become drawable pixels with the origin at the
// bottom left, as the desktop's do. Every finger is handed on; the engine's first finger is
// the pointer, so a second finger cannot steal a drag.
class WebInput {
public:
    explicit WebInput(engine::InputSystem& input) : input_(input) {}
    // Starts listening on the canvas (by CSS selector) and the window.
    void Listen(const char* canvasSelector);
    // The canvas's CSS size and its drawable size, followed on every resize.
    void SetCanvasSize(double cssWidth, double cssHeight, int drawableWidth, int drawableHeight);
    // The first touch or click: what only a gesture may start (sound) is started then.
    void OnFirstGesture(void (*callback)(void*), void* user) { gesture_ = callback, gestureUser_ = user; }
    // Called by the page when it goes hidden: nothing stays held.
    void ReleaseAll() { input_.ReleaseAll(); }

    engine::Vector2 ToPixels(double cssX, double cssY) const;
    static engine::KeyCode KeyFor(std::string_view code);

    // The page's event callbacks; public for the C callbacks that forward to them.
    void Touch(int type, int identifier, double cssX, double cssY);
    void Mouse(int type, int button, double cssX, double cssY);
    void Key(bool down, std::string_view code);
    void Gesture();

private:
    engine::InputSystem& input_;
    double cssWidth_ = 1, cssHeight_ = 1;
    int drawableWidth_ = 1, drawableHeight_ = 1;
    void (*gesture_)(void*) = nullptr;
    void* gestureUser_ = nullptr;
};

}  // namespace web
