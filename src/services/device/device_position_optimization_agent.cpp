/*
 * Places listed scene objects relative to the visible area, so that a layout follows the screen's
 * shape. Both methods measure the area anew on each call and move nothing when none is found.
 */
#include "services/device/device_position_optimization_agent.h"

#include "services/device/visible_area.h"

namespace com::velmor::gameplay::service {

void DevicePositionOptimizationAgent::SetPositionOfAllObject() {
    const VisibleArea area = MeasureVisibleArea();
    if (!area.found) return;
    float w = area.halfWidth, ky = 1.f;
    if (enableScaleWithAxis) {
        ky = scaledWithAxis.y;
        w *= scaledWithAxis.x;
    }
    for (const PositionalObject& entry : positionalObject) {
        engine::SceneObject* object = entry.reference.get();
        if (!object) continue;
        engine::Transform* t = &object->transform();
        // Positions are fractions of the half extents: with the centre at 0 and a scaled half
        // width of 3, an x of 0.5 lands at 1.5.
        t->SetPosition({area.centre.x + entry.position.x * w, area.centre.y + area.halfHeight * ky * entry.position.y, 0.f});
    }
}

void DevicePositionOptimizationAgent::SetPositionOfObject(engine::Transform* reference, UnitVector2D position) {
    if (!reference) return;
    for (const PositionalObject& entry : positionalObject) {
        // Only a transform in the list is moved, and to the position passed in, not to the one
        // stored in its entry.
        if (!entry.reference || &entry.reference->transform() != reference) continue;
        const VisibleArea area = MeasureVisibleArea();
        if (!area.found) return;
        // The axis scaling of the whole layout is left out here on purpose: callers place one
        // object against the plain visible area.
        reference->SetPosition({area.centre.x + area.halfWidth * position.x, area.centre.y + area.halfHeight * position.y, 0.f});
        return;
    }
}

}  // namespace com::velmor::gameplay::service
