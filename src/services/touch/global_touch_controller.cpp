/*
 * Translates the platform's touches into three callback lists, for down, held and up, passing the
 * screen position with z 0 and the touch's index in this tick.
 */
#include "services/touch/global_touch_controller.h"

#include "engine/core/engine.h"
#include "engine/core/statics.h"
#include "engine/input/input.h"

namespace com::velmor::gameplay::service {

engine::Handle<GlobalTouchController> GlobalTouchController::Instance;
ENGINE_STATIC_RESET({ com::velmor::gameplay::service::GlobalTouchController::Instance = nullptr; });

void GlobalTouchController::EnableTouchController() { SetEnabled(true); }

void GlobalTouchController::DisableTouchController(bool t_ResetTouchEvents) {
    SetEnabled(false);
    // Clearing drops the subscribers as well, so enabling again later reaches nobody until they
    // register anew.
    if (!t_ResetTouchEvents) return;
    OnTouchDown.Clear();
    OnTouch.Clear();
    OnTouchUp.Clear();
}

void GlobalTouchController::OnCreate() {
    SetEnabled(enableOnAwake);
    // The first component created stays the instance; a later copy destroys its own object and
    // leaves Instance alone.
    if (Instance) {
        engine::Engine::Current().Destroy(&gameObject());
        return;
    }
    Instance = this;
    gameObject().KeepAlive();
}

void GlobalTouchController::OnTick() {
    const int count = engine::Input::touchCount();
    for (int i = 0; i < count; ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        const engine::Vector3 position{touch.position.x, touch.position.y, 0.f};
        switch (touch.phase) {
            case engine::TouchPhase::Began: OnTouchDown.Invoke(position, i); break;
            // A resting finger counts as held too, so OnTouch does not depend on movement.
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary: OnTouch.Invoke(position, i); break;
            // A cancelled touch also ends through OnTouchUp, so listeners cannot tell it from a
            // lifted finger.
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled: OnTouchUp.Invoke(position, i); break;
        }
    }
}

}  // namespace com::velmor::gameplay::service
