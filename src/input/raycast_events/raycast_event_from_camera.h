#pragma once
#include "engine/camera/camera.h"
#include "engine/core/handle.h"
#include "input/raycast_events/raycast_event.h"

namespace Orvane::Toolset::RaycastEvent {

// Aims the ray from the main camera through the last touch point, which it follows through
// the global touch controller only while raycasting is on.
class RaycastEventFromCamera : public RaycastEvent {
public:
    void OnTouchDown(engine::Vector3 t_TouchPosition, int t_TouchIndex);
    void OnTouch(engine::Vector3 t_TouchPosition, int t_TouchIndex);
    void OnTouchUp(engine::Vector3 t_TouchPosition, int t_TouchIndex);
    void EnableTouch();
    void DisableTouch();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    engine::Ray GetRay() override;
    bool IsTouchingTheScreen() const { return _IsTouchingTheScreen; }
    engine::Vector3 TouchPosition() const { return _touchPosition; }

private:
    bool _IsTouchingTheScreen = false;
    engine::Handle<engine::Camera> _mainCameraReference;
    engine::Vector3 _touchPosition;
};

}  // namespace Orvane::Toolset::RaycastEvent
