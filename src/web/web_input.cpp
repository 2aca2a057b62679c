/*
 * Turns browser events into calls on the engine's input system. Listen registers the C callbacks
 * with this object as their user pointer; they filter the events and forward them to Touch, Mouse,
 * Key and Gesture. Positions pass through ToPixels, which relies on the sizes last given to
 * SetCanvasSize. A callback that returns EM_TRUE suppresses the browser's default action, while
 * EM_FALSE leaves it in place.
 */
#include "web/web_input.h"

#include <emscripten/html5.h>

#include <string>

namespace web {

namespace {

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* self = static_cast<WebInput*>(user);
    self->Gesture();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that merely rest on the screen; isChanged picks those this
        // event is about.
        if (t.isChanged) self->Touch(type, static_cast<int>(t.identifier), t.targetX, t.targetY);
    }
    // Handled: the browser neither scrolls, zooms nor sends the same press again as a mouse.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* self = static_cast<WebInput*>(user);
    // Moves and releases come through here as well, but only a press counts as a gesture.
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) self->Gesture();
    self->Mouse(type, e->button, e->targetX, e->targetY);
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    auto* self = static_cast<WebInput*>(user);
    const engine::KeyCode key = WebInput::KeyFor(e->code);
    // This comes before Gesture, so a key the engine has no code for does not use up the
    // first-gesture callback.
    if (key == engine::KeyCode::None) return EM_FALSE;  // the browser's own keys keep working
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) self->Gesture();
    // A held key repeats its keydown; the engine gets the first press only, yet the repeats are
    // still kept from the browser.
    if (!e->repeat) self->Key(type == EMSCRIPTEN_EVENT_KEYDOWN, e->code);
    return EM_TRUE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user) {
    // Once the window has lost focus, the keyup of a held key goes elsewhere, so without this the
    // key would stay down.
    static_cast<WebInput*>(user)->ReleaseAll();
    return EM_FALSE;
}

}  // namespace

void WebInput::Listen(const char* canvas) {
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, OnMouse);
    // Moves and releases on the window, so a drag that leaves the canvas still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnBlur);
}

void WebInput::SetCanvasSize(double cssWidth, double cssHeight, int drawableWidth, int drawableHeight) {
    // Sizes of zero or less become 1, which keeps the divisions in ToPixels defined.
    cssWidth_ = cssWidth > 0 ? cssWidth : 1;
    cssHeight_ = cssHeight > 0 ? cssHeight : 1;
    drawableWidth_ = drawableWidth > 0 ? drawableWidth : 1;
    drawableHeight_ = drawableHeight > 0 ? drawableHeight : 1;
}

// Scales each axis by drawable size over CSS size, then flips y. With a 400x300 CSS canvas drawn
// at 800x600, the CSS point (100, 50) scales to (200, 100) and comes out as (200, 500).
engine::Vector2 WebInput::ToPixels(double cssX, double cssY) const {
    const double x = cssX * drawableWidth_ / cssWidth_;
    const double y = cssY * drawableHeight_ / cssHeight_;
    return {static_cast<float>(x), static_cast<float>(drawableHeight_ - y)};
}

void WebInput::Touch(int type, int identifier, double cssX, double cssY) {
    const engine::Vector2 at = ToPixels(cssX, cssY);
    switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART: input_.BeginTouch(identifier, at); break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE: input_.MoveTouch(identifier, at); break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            // The finger is moved to where it was lifted before it ends, so the engine has its
            // final position even if no move event reported it.
            input_.MoveTouch(identifier, at);
            input_.EndTouch(identifier);
            break;
        // Of the four touch events Listen registers, only touchcancel gets here; its position is
        // not used.
        default: input_.CancelTouch(identifier); break;
    }
}

void WebInput::Mouse(int type, int button, double cssX, double cssY) {
    // The position is set before the button, so a press or release takes effect at the event's own
    // place. A plain move changes nothing else.
    input_.SetPointerPosition(ToPixels(cssX, cssY));
    // The page numbers buttons left, middle, right; the engine left, right, middle.
    const int engineButton = button == 1 ? 2 : button == 2 ? 1 : button;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) input_.PressMouseButton(engineButton);
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) input_.ReleaseMouseButton(engineButton);
}

void WebInput::Key(bool down, std::string_view code) {
    // None is not filtered here; OnKey has already dropped such codes before it calls.
    const engine::KeyCode key = KeyFor(code);
    if (down) input_.PressKey(key);
    else input_.ReleaseKey(key);
}

void WebInput::Gesture() {
    if (!gesture_) return;
    auto* callback = gesture_;
    // Cleared before the call, so the callback runs once, and one registered from inside it is not
    // wiped out afterwards.
    gesture_ = nullptr;
    callback(gestureUser_);
}

// Maps the event's `code`, which names the physical key whatever the keyboard layout. Letters,
// digits and function keys are computed as offsets, so the engine's codes in each of these groups
// must be consecutive: "KeyC" gives A + 2 and "Digit7" gives Alpha0 + 7.
engine::KeyCode WebInput::KeyFor(std::string_view code) {
    using engine::KeyCode;
    auto offset = [](KeyCode first, int by) { return static_cast<KeyCode>(static_cast<int>(first) + by); };
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return offset(KeyCode::A, code[3] - 'A');
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return offset(KeyCode::Alpha0, code[5] - '0');
    // The length and digit checks leave stoi one or two digits, so it can neither throw nor
    // overflow. "F12" becomes F1 + 11, while "F0" and "F13" give None.
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F' &&
        code.find_first_not_of("0123456789", 1) == std::string_view::npos) {
        const int n = std::stoi(std::string(code.substr(1)));
        return n >= 1 && n <= 12 ? offset(KeyCode::F1, n - 1) : KeyCode::None;
    }
    static constexpr std::pair<std::string_view, KeyCode> kNamed[] = {
        {"Space", KeyCode::Space},           {"Escape", KeyCode::Escape},         {"Enter", KeyCode::Return},
        {"Backspace", KeyCode::Backspace},   {"Tab", KeyCode::Tab},               {"Delete", KeyCode::Delete},
        {"ArrowUp", KeyCode::UpArrow},       {"ArrowDown", KeyCode::DownArrow},   {"ArrowLeft", KeyCode::LeftArrow},
        {"ArrowRight", KeyCode::RightArrow}, {"ShiftLeft", KeyCode::LeftShift},   {"ShiftRight", KeyCode::RightShift},
        {"ControlLeft", KeyCode::LeftControl}, {"ControlRight", KeyCode::RightControl},
        {"AltLeft", KeyCode::LeftAlt},       {"AltRight", KeyCode::RightAlt},     {"Backquote", KeyCode::BackQuote}};
    for (const auto& [name, key] : kNamed)
        if (name == code) return key;
    // OnKey answers None with EM_FALSE, so the key keeps its effect in the browser.
    return KeyCode::None;
}

}  // namespace web
