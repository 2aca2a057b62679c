/*
 * Aims the base class's repeated ray through the last known touch position. Its own start and end
 * listeners connect it to the global touch controller, so touches reach it only between those two
 * events. Touch callbacks merely store the position, and GetRay reads it when the next cast is
 * made.
 */
#include "input/raycast_events/raycast_event_from_camera.h"

#include "engine/log/log.h"
#include "services/touch/global_touch_controller.h"

namespace Orvane::Toolset::RaycastEvent {

using com::velmor::gameplay::service::GlobalTouchController;

void RaycastEventFromCamera::OnCreate() {
    // Creates the updater that starting and stopping need.
    RaycastEvent::OnCreate();
    // Looked up once, so another camera becoming the main one later does not change the ray.
    _mainCameraReference = engine::Camera::main();
}

void RaycastEventFromCamera::OnEnable() {
    // The base subscribes the derived class's handlers, and the lines below add the touch wiring
    // to the same events. Dropping this call would leave hits without their handler.
    RaycastEvent::OnEnable();
    OnRaycastingStartEvent.Add(this, &RaycastEventFromCamera::EnableTouch);
    OnRaycastingEndEvent.Add(this, &RaycastEventFromCamera::DisableTouch);
}

void RaycastEventFromCamera::OnDisable() {
    RaycastEvent::OnDisable();
    OnRaycastingStartEvent.Remove(this, &RaycastEventFromCamera::EnableTouch);
    OnRaycastingEndEvent.Remove(this, &RaycastEventFromCamera::DisableTouch);
}

void RaycastEventFromCamera::EnableTouch() {
    GlobalTouchController* touch = GlobalTouchController::Instance.get();
    // Only the aiming is lost here: the base has already started the updater, so casts go on with
    // the stored position.
    if (!touch) {
        engine::Log::Error("RaycastEventFromCamera on " + gameObject().name +
                           ": no GlobalTouchController, the ray stays at the last touch point");
        return;
    }
    touch->EnableTouchController();
    touch->OnTouchDown.Add(this, &RaycastEventFromCamera::OnTouchDown);
    touch->OnTouch.Add(this, &RaycastEventFromCamera::OnTouch);
    touch->OnTouchUp.Add(this, &RaycastEventFromCamera::OnTouchUp);
}

void RaycastEventFromCamera::DisableTouch() {
    GlobalTouchController* touch = GlobalTouchController::Instance.get();
    // Without a controller there is nothing to unsubscribe from or switch off. EnableTouch has
    // already reported that case, so this one stays silent.
    if (!touch) return;
    touch->OnTouchDown.Remove(this, &RaycastEventFromCamera::OnTouchDown);
    touch->OnTouch.Remove(this, &RaycastEventFromCamera::OnTouch);
    touch->OnTouchUp.Remove(this, &RaycastEventFromCamera::OnTouchUp);
    touch->DisableTouchController(false);
}

void RaycastEventFromCamera::OnTouchDown(engine::Vector3 t_TouchPosition, int) {
    // The touch index is ignored, so with several fingers down the latest reported position aims
    // the ray.
    _touchPosition = t_TouchPosition;
    _IsTouchingTheScreen = true;
}

void RaycastEventFromCamera::OnTouch(engine::Vector3 t_TouchPosition, int) { _touchPosition = t_TouchPosition; }

void RaycastEventFromCamera::OnTouchUp(engine::Vector3 t_TouchPosition, int) {
    // Lifting the finger stores the final position and does not stop raycasting, so later casts
    // keep going through that point. A derived class that wants hits only during a touch can check
    // IsTouchingTheScreen.
    _touchPosition = t_TouchPosition;
    _IsTouchingTheScreen = false;
}

engine::Ray RaycastEventFromCamera::GetRay() {
    if (engine::Camera* camera = _mainCameraReference.get())
        return camera->ScreenPointToRay({_touchPosition.x, _touchPosition.y, 0.f});
    // No camera: a ray without direction, which hits nothing.
    engine::Ray none;
    none.direction = {};
    return none;
}

}  // namespace Orvane::Toolset::RaycastEvent
