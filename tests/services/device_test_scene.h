#pragma once
#include <functional>

#include "engine/camera/camera.h"
#include "engine/camera/screen.h"
#include "engine/scene/scene_object.h"
#include "services/device/device_info_manager.h"
#include "support/engine_fixture.h"

namespace services_testing {

// A screen of a chosen size, an orthographic main camera and a DeviceInfoManager made the way a
// scene makes them; `configure` sets the manager's designer fields before its creation hook.
class DeviceSceneTest : public testing_support::EngineTest {
protected:
    using DeviceInfoManager = com::velmor::gameplay::service::DeviceInfoManager;

    DeviceInfoManager* MakeScene(int width, int height, const std::function<void(DeviceInfoManager&)>& configure = {},
                                 const std::function<void()>& alsoBuild = {}) {
        engine::Screen::SetSize(width, height);
        DeviceInfoManager* made = nullptr;
        LoadTestScene([&] {
            engine::SceneObject* cameraObject = engine::SceneObject::Create("Main Camera");
            cameraObject->tag = "MainCamera";
            camera = cameraObject->AddComponent<engine::Camera>();
            camera->orthographic = true;
            camera->orthographicSize = 5.f;
            made = engine::SceneObject::Create("DeviceInfoManager")->AddComponent<DeviceInfoManager>();
            if (configure) configure(*made);
            if (alsoBuild) alsoBuild();
        });
        return made;
    }

    engine::Camera* camera = nullptr;
};

}  // namespace services_testing
