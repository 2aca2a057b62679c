#pragma once
#include <vector>

#include "engine/core/action_list.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace com::velmor::gameplay::service {

// Alternative objects, one per device shape, and the callbacks fired with each.
struct DeviceOptimizedObject {
    engine::Handle<engine::SceneObject> objectWith3x2;
    engine::ActionList<> OnIPhoneLowEndDevicesEvent;
    engine::Handle<engine::SceneObject> objectWith4x3;
    engine::ActionList<> OnIPadDevicesEvent;
    engine::Handle<engine::SceneObject> objectWith16x9;
    engine::ActionList<> OnIPhoneDevicesEvent;
    engine::Handle<engine::SceneObject> objectWith19_5x9;
    engine::ActionList<> OnIPhoneXDevicesEvent;
    engine::Handle<engine::SceneObject> objectWith16x10;
    engine::ActionList<> OnAndroid10x16DevicesEvent;
    engine::Handle<engine::SceneObject> objectWith17x10;
    engine::ActionList<> OnAndroid10x17DevicesEvent;

    static constexpr int kCount = 6;
    engine::SceneObject* ObjectAt(int index) const;
    const engine::ActionList<>& EventAt(int index) const;
};

struct DeviceOptimizedEvent {
    engine::ActionList<> OnIPhoneLowEndDevicesEvent;
    engine::ActionList<> OnIPadDevicesEvent;
    engine::ActionList<> OnIPhoneDevicesEvent;
    engine::ActionList<> OnIPhoneXDevicesEvent;
    engine::ActionList<> OnAndroid10x16DevicesEvent;
    engine::ActionList<> OnAndroid10x17DevicesEvent;

    const engine::ActionList<>& EventAt(int index) const;
};

// Shows the alternative made for the screen's class and fires that class's callbacks.
class DifferentDeviceEvent : public engine::Component {
public:
    bool DisabledTriggerOnStart = false;
    std::vector<DeviceOptimizedObject> deviceOptimizedObject;
    std::vector<DeviceOptimizedEvent> deviceOptimizedEvent;

    void EnableDeviceObjects();
    void InvokeDeviceEvent();
    void InvokeDeviceEvent(int objectIndex);
    int DeviceIndex() const { return m_DeviceIndex; }

    void OnStart() override {
        if (!DisabledTriggerOnStart) EnableDeviceObjects();
    }

private:
    // False, with the index unchanged, when the screen fits no class (or no manager measured it).
    bool UpdateDeviceIndex();
    void DisableOtherObject(engine::SceneObject* enabledObject, int index);

    int m_DeviceIndex = 0;
};

}  // namespace com::velmor::gameplay::service
