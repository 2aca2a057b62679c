/*
 * Overrides the three handlers that the raycasting base declares pure virtual, each with a
 * std::logic_error naming the method. The class can thus be instantiated, but a start, hit or end
 * event delivered to it throws.
 */
#include "input/raycast_events/controller_for_movable_object_by_touch.h"

#include <stdexcept>

void ControllerForMovableObjectByTouch::OnRaycastHit(engine::RaycastHit) {
    throw std::logic_error("ControllerForMovableObjectByTouch::OnRaycastHit is not implemented");
}

void ControllerForMovableObjectByTouch::OnRaycastingEnd() {
    throw std::logic_error("ControllerForMovableObjectByTouch::OnRaycastingEnd is not implemented");
}

void ControllerForMovableObjectByTouch::OnRaycastingStart() {
    throw std::logic_error("ControllerForMovableObjectByTouch::OnRaycastingStart is not implemented");
}
