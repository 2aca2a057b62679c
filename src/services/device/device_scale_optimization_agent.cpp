/*
 * Applies each listed object's scaleFactor once per call: the device manager turns the factor into
 * a width and height, which go to the object as size or scale. Without a manager no object is
 * touched.
 */
#include "services/device/device_scale_optimization_agent.h"

#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "services/device/device_info_manager.h"

namespace com::velmor::gameplay::service {

void DeviceScaleOptimizationAgent::OptimizeObjectScaling() {
    const DeviceInfoManager* device = DeviceInfoManager::Instance.get();
    if (!device) {
        engine::Log::Error("Screen adaptation needs a DeviceInfoManager; nothing was scaled");
        return;
    }
    for (const ScalableObject& entry : scalableObject) {
        engine::SceneObject* object = entry.reference.get();
        if (!object) continue;
        engine::Transform* t = &object->transform();
        const engine::Vector3 s = device->GetScaledValueForSprite(entry.scaleFactor);
        // A UI rectangle keeps its local scale; another object's z scale is overwritten with 1.
        if (auto* rect = t->gameObject().GetComponent<engine::RectTransform>()) rect->sizeDelta = {s.x, s.y};
        else t->SetLocalScale({s.x, s.y, 1.f});
    }
}

}  // namespace com::velmor::gameplay::service
