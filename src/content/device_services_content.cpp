/*
 * Registers startup hooks that create the device, network and touch services before the first
 * scene. Each hook instantiates a small template whose recipe adds the component and then applies
 * its configuration.
 */
#include "content/device_services_content.h"

#include "engine/core/engine.h"
#include "engine/core/statics.h"
#include "engine/scene/scene_object.h"
#include "services/device/device_info_manager.h"
#include "services/network/network_reachability_controller.h"
#include "services/touch/global_touch_controller.h"

namespace content {

using namespace com::velmor::gameplay::service;

DeviceServicesSettings DeviceServicesContent::settings;
// Restores the default settings on a statics reset, so changed values don't carry over.
ENGINE_STATIC_RESET({ content::DeviceServicesContent::settings = {}; });

namespace {
// Built as a template so the designer values are in place before the creation hooks read them.
template <class T>
void Make(const char* name, std::function<void(T&)> configure = {}) {
    // The callable is captured by value, so the recipe owns its copy and doesn't depend on this
    // call's parameter.
    engine::Engine::Current().Instantiate(engine::TemplateObject{name, [configure](engine::SceneObject& root) {
                                              T* made = root.AddComponent<T>();
                                              // Calling an empty std::function throws, and the
                                              // network service passes none.
                                              if (configure) configure(*made);
                                          }});
}
}  // namespace

void DeviceServicesContent::Register(engine::StartupHooks& hooks) {
    // The settings are read when the hook runs, not when it is registered, so changes made between
    // the two still count.
    hooks.Register(engine::StartupPhase::BeforeFirstScene, "DeviceInfoManager", [] {
        Make<DeviceInfoManager>("DeviceInfoManager", [](DeviceInfoManager& m) {
            m.showFPS = settings.showFPS;
            m.showGameSpeed = settings.showGameSpeed;
            m.targetedFramePerSec = settings.targetedFramePerSec;
            m.resetPreferencesAtBegining = settings.resetPreferencesAtBegining;
        });
    });
    hooks.Register(engine::StartupPhase::BeforeFirstScene, "NetworkReachabilityController",
                   [] { Make<NetworkReachabilityController>("NetworkReachabilityController"); });
    // Off until a raycaster asks for touches: nothing in the game listens to it by default.
    hooks.Register(engine::StartupPhase::BeforeFirstScene, "GlobalTouchController", [] {
        Make<GlobalTouchController>("GlobalTouchController", [](GlobalTouchController& c) { c.enableOnAwake = false; });
    });
}

}  // namespace content
