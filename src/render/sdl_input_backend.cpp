/*
 * Translates SDL events into calls on the engine's input system. Positions go through ToPixels,
 * which uses the sizes last given to SetWindowSize, so that call has to come first and again after
 * each resize. Finger ids go through a table that holds an entry from a finger's down event until
 * its up event or the loss of focus; keys go through a fixed mapping.
 */
#include "render/sdl_input_backend.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace render {

using engine::KeyCode;

void SdlInputBackend::SetWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // At least 1 each, because ToPixels divides by the window's sides.
    windowWidth_ = std::max(windowWidth, 1);
    windowHeight_ = std::max(windowHeight, 1);
    drawableWidth_ = std::max(drawableWidth, 1);
    drawableHeight_ = std::max(drawableHeight, 1);
}

// The y axis is turned over after scaling. With a 400 x 300 window on an 800 x 600 drawable, the
// window point (100, 50) becomes (200, 600 - 100) = (200, 500).
engine::Vector2 SdlInputBackend::ToPixels(float windowX, float windowY) const {
    const float sx = static_cast<float>(drawableWidth_) / windowWidth_;
    const float sy = static_cast<float>(drawableHeight_) / windowHeight_;
    return {windowX * sx, static_cast<float>(drawableHeight_) - windowY * sy};
}

// Only a down event passes `create`. A motion or up event of a finger not in the table gets -1,
// and Handle drops it.
int SdlInputBackend::FingerIndex(std::int64_t sdlFinger, bool create) {
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // Small ids, reused once every finger is up, as a phone reports them.
    if (fingers_.empty()) nextFinger_ = 0;
    // The counter restarts only on an empty table: with ids 0 and 1 down and 0 lifted, the next
    // finger gets 2, so an id is not shared by two fingers that are down.
    fingers_[sdlFinger] = nextFinger_;
    return nextFinger_++;
}

bool SdlInputBackend::Handle(const SDL_Event& e, engine::InputSystem& input) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // fingers arrive on their own
            input.SetPointerPosition(ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            int button = -1;
            if (e.button.button == SDL_BUTTON_LEFT) button = 0;
            else if (e.button.button == SDL_BUTTON_RIGHT) button = 1;
            else if (e.button.button == SDL_BUTTON_MIDDLE) button = 2;
            // Further buttons count as handled but change nothing.
            if (button < 0) return true;
            // The pointer moves first, so the press or release takes effect where the event
            // happened.
            input.SetPointerPosition(ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            if (e.type == SDL_MOUSEBUTTONDOWN) input.PressMouseButton(button);
            else input.ReleaseMouseButton(button);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // SDL negates the values of a flipped wheel; the sign here turns them back.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            input.Scroll({flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)});
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, 0 to 1, while ToPixels
            // expects window units.
            const engine::Vector2 at = ToPixels(e.tfinger.x * windowWidth_, e.tfinger.y * windowHeight_);
            const int id = FingerIndex(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return true;
            if (e.type == SDL_FINGERDOWN) input.BeginTouch(id, at);
            else if (e.type == SDL_FINGERMOTION) input.MoveTouch(id, at);
            else {
                // The last position is passed on before the touch ends, since lifting may come
                // with a move of its own.
                input.MoveTouch(id, at);
                input.EndTouch(id);
                fingers_.erase(e.tfinger.fingerId);
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key counts as one press: the repeats are swallowed.
            if (e.key.repeat) return true;
            const KeyCode key = KeyFor(e.key.keysym.sym);
            if (key == KeyCode::None) return true;
            if (e.type == SDL_KEYDOWN) input.PressKey(key);
            else input.ReleaseKey(key);
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The releases may go to another window once focus is gone, so everything held is
                // let go here. With the table cleared, fingers still on the screen are ignored
                // until they come down again.
                input.ReleaseAll();
                fingers_.clear();
                return true;
            }
            return false;
        default:
            return false;
    }
}

KeyCode SdlInputBackend::KeyFor(int k) {
    // Counts on both enums listing the letters without gaps: SDLK_c is 2 past SDLK_a and so gives
    // 2 past KeyCode::A. The digits and F1 to F12 work the same way.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_BACKQUOTE: return KeyCode::BackQuote;
        default: return KeyCode::None;
    }
}

}  // namespace render
