/*
 * Derives the world-space view from the camera's orthographic size and the device manager's aspect
 * factor, and hands back a default area with found false when either object is absent.
 */
#include "services/device/visible_area.h"

#include "engine/camera/camera.h"
#include "engine/log/log.h"
#include "services/device/device_info_manager.h"

namespace com::velmor::gameplay::service {

VisibleArea MeasureVisibleArea() {
    const engine::Camera* camera = engine::Camera::main();
    const DeviceInfoManager* device = DeviceInfoManager::Instance.get();
    if (!camera || !device) {
        engine::Log::Error(!camera ? "Screen adaptation needs a main camera; nothing was placed"
                                   : "Screen adaptation needs a DeviceInfoManager; nothing was placed");
        return {};
    }
    VisibleArea area;
    area.halfHeight = camera->orthographicSize;
    const float f = device->GetAspectRatioFactor();
    // The factor is long side over short side: with half height 5 and factor 1.6, portrait gives
    // 3.125 and landscape 8.
    area.halfWidth = device->IsPortraitMode() ? area.halfHeight / f : area.halfHeight * f;
    const engine::Vector3 at = camera->transform().position();
    area.centre = {at.x, at.y};
    area.found = true;
    return area;
}

}  // namespace com::velmor::gameplay::service
