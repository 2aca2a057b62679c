#pragma once
#include "input/raycast_events/raycast_event_from_camera.h"

// A camera raycaster meant for moving objects by touch; what it does with hits is not
// designed yet, so its handlers refuse to run rather than pretend.
class ControllerForMovableObjectByTouch : public Orvane::Toolset::RaycastEvent::RaycastEventFromCamera {
protected:
    void OnRaycastHit(engine::RaycastHit hit) override;
    void OnRaycastingEnd() override;
    void OnRaycastingStart() override;
};
