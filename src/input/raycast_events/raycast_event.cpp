/*
 * Runs a repeated physics raycast and publishes start, hit and end as events. The derived class's
 * handlers are subscribed to those same events while the component is enabled, next to any outside
 * listeners. GetRay supplies a new ray for each cast.
 */
#include "input/raycast_events/raycast_event.h"

namespace Orvane::Toolset::RaycastEvent {

void RaycastEvent::OnCreate() {
    // Derived classes that override OnCreate must call this one, since StartRayCasting and
    // StopRaycasting use the updater without a null check.
    _updateThreadForRayCasting = std::make_unique<com::velmor::core::BatchedUpdateThread>([this] { Raycaster(); });
}

void RaycastEvent::OnEnable() {
    // The member is virtual, so the pointer reaches the derived class's override.
    OnRaycastingStartEvent.Add(this, &RaycastEvent::OnRaycastingStart);
    OnRaycastHitEvent.Add(this, &RaycastEvent::OnRaycastHit);
    OnRaycastingEndEvent.Add(this, &RaycastEvent::OnRaycastingEnd);
}

void RaycastEvent::OnDisable() {
    OnRaycastingStartEvent.Remove(this, &RaycastEvent::OnRaycastingStart);
    OnRaycastHitEvent.Remove(this, &RaycastEvent::OnRaycastHit);
    OnRaycastingEndEvent.Remove(this, &RaycastEvent::OnRaycastingEnd);
}

void RaycastEvent::StartRayCasting() {
    _updateThreadForRayCasting->StartUpdate(1);
    OnRaycastingStartEvent.Invoke();
}

void RaycastEvent::StopRaycasting() {
    _updateThreadForRayCasting->StopUpdate();
    OnRaycastingEndEvent.Invoke();
}

bool RaycastEvent::IsRaycasting() const {
    // Answers false before OnCreate has made the updater.
    return _updateThreadForRayCasting && _updateThreadForRayCasting->IsUpdateThreadRunning();
}

void RaycastEvent::Raycaster() {
    engine::RaycastHit hit;
    // A miss raises no event, so listeners can't tell from the events alone that the ray has left
    // an object.
    if (engine::Physics::Raycast(GetRay(), hit, _maxDistanceForRay.Value(), _rayCastingLayer))
        OnRaycastHitEvent.Invoke(hit);
}

}  // namespace Orvane::Toolset::RaycastEvent
