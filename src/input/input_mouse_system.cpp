/*
 * Polls the primary pointer once a tick while touch is enabled and turns it into touch-in, hold,
 * swipe and touch-out events. A press sets the origin, and each held tick measures travel from it
 * and the change since the tick before. Listeners read the results from the public fields, so
 * those are updated before the hold event goes out.
 */
#include "input/input_mouse_system.h"

#include <cmath>

#include "engine/camera/screen.h"
#include "engine/core/statics.h"
#include "engine/input/input.h"
#include "engine/log/log.h"

engine::Handle<InputMouseSystem> InputMouseSystem::instance;
ENGINE_STATIC_RESET({ InputMouseSystem::instance = nullptr; });

namespace {
constexpr int kPrimaryPointer = 0;

engine::Vector2 PointerPosition() {
    const engine::Vector3 p = engine::Input::mousePosition();
    return {p.x, p.y};
}
}  // namespace

void InputMouseSystem::OnCreate() { instance = this; }

void InputMouseSystem::OnStart() { engine::Log::Debug("InputSysOriginal"); }

void InputMouseSystem::OnTick() {
    if (touchEnabled) PollPointer();
}

void InputMouseSystem::PollPointer() {
    // The screen never measures below one pixel, so these divisions are safe.
    const float width = static_cast<float>(engine::Screen::width());

    if (engine::Input::GetMouseButtonDown(kPrimaryPointer)) {
        // Listeners run before the lines below, so they still see the positions and travel of the
        // touch before.
        actionTouchIn.Invoke();
        swipping = true;
        oldPos = newPos = PointerPosition();
        // Clearing the last travel too keeps the previous drag out of this touch's first velocity.
        mouseProgression = mouseProgressionLastFrame = engine::Vector2::zero();
    }
    if (engine::Input::GetMouseButton(kPrimaryPointer)) {
        tapped = true;
        newPos = PointerPosition();
        mouseProgression = newPos - oldPos;
        // Screen widths per tick, not per second, and y is divided by the width too. At 1000
        // pixels wide, travel growing from 30 to 50 pixels gives 0.02.
        mouseVelocity = (mouseProgression - mouseProgressionLastFrame) / width;
        mouseProgressionLastFrame = mouseProgression;
        actionTouchHolded.Invoke();
        // With the default threshold of 0.2, a 1000 pixel wide screen needs more than 200 pixels
        // of sideways travel. Clearing the flag afterwards limits a touch to one swipe.
        if (swipping && std::abs(mouseProgression.x) > swipeThreshold * width) {
            if (mouseProgression.x > 0.f) actionSwipeRight.Invoke();
            else actionSwipeLeft.Invoke();
            swipping = false;
        }
    } else {
        tapped = false;
    }
    if (engine::Input::GetMouseButtonUp(kPrimaryPointer)) {
        actionTouchOut.Invoke();
        oldPos = newPos;
        mouseVelocity = engine::Vector2::zero();
    }
    mouseProgressionWRTScreen = mouseProgression / width;
}

void InputMouseSystem::TouchEnable() { touchEnabled = true; }

void InputMouseSystem::TouchDisable() {
    // Polling stops with touchEnabled, so the release would not clear this flag.
    tapped = false;
    touchEnabled = false;
    actionTouchOut.Invoke();
}
