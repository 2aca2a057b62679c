/*
 * Uses the screen's class as an index, 0 to 5, into parallel tables of objects and callbacks.
 * Showing goes through the object entries, switching siblings off before the chosen object comes
 * on and then firing its callbacks; the separate event entries only fire callbacks. Both paths
 * refresh the shared index first, but only the event path stops when that fails.
 */
#include "services/device/different_device_event.h"

#include "engine/log/log.h"
#include "services/device/device_info_manager.h"

namespace com::velmor::gameplay::service {

engine::SceneObject* DeviceOptimizedObject::ObjectAt(int index) const {
    // Slot order is tied to deviceIndex: ClassifyScreen gives 2 for 9:16, which must find
    // objectWith16x9 here and OnIPhoneDevicesEvent in both EventAt tables.
    const engine::Handle<engine::SceneObject>* objects[kCount] = {&objectWith3x2,    &objectWith4x3,  &objectWith16x9,
                                                                  &objectWith19_5x9, &objectWith16x10, &objectWith17x10};
    return index >= 0 && index < kCount ? objects[index]->get() : nullptr;
}

const engine::ActionList<>& DeviceOptimizedObject::EventAt(int index) const {
    const engine::ActionList<>* lists[kCount] = {&OnIPhoneLowEndDevicesEvent, &OnIPadDevicesEvent,
                                                 &OnIPhoneDevicesEvent,       &OnIPhoneXDevicesEvent,
                                                 &OnAndroid10x16DevicesEvent, &OnAndroid10x17DevicesEvent};
    // Unlike in ObjectAt, the index must already lie in 0 to 5; there is no empty list to return.
    return *lists[index];
}

const engine::ActionList<>& DeviceOptimizedEvent::EventAt(int index) const {
    const engine::ActionList<>* lists[DeviceOptimizedObject::kCount] = {
        &OnIPhoneLowEndDevicesEvent, &OnIPadDevicesEvent,         &OnIPhoneDevicesEvent,
        &OnIPhoneXDevicesEvent,      &OnAndroid10x16DevicesEvent, &OnAndroid10x17DevicesEvent};
    return *lists[index];
}

bool DifferentDeviceEvent::UpdateDeviceIndex() {
    const DeviceInfoManager* device = DeviceInfoManager::Instance.get();
    if (!device) {
        engine::Log::Error("DifferentDeviceEvent on " + gameObject().name + " needs a DeviceInfoManager");
        return false;
    }
    if (!device->screenClass()) return false;
    m_DeviceIndex = device->screenClass()->deviceIndex;
    return true;
}

void DifferentDeviceEvent::EnableDeviceObjects() {
    // The result is ignored: an unclassified screen uses the last index found, or 0, the 3x2 slot,
    // at first.
    UpdateDeviceIndex();
    const int k = m_DeviceIndex;
    for (int i = 0; i < static_cast<int>(deviceOptimizedObject.size()); ++i) {
        const DeviceOptimizedObject& entry = deviceOptimizedObject[i];
        engine::SceneObject* chosen = entry.ObjectAt(k);
        if (chosen) {
            DisableOtherObject(chosen, i);
            chosen->SetActive(true);
        }
        entry.EventAt(k).Invoke();
        if (chosen) continue;
        // With no object for this class, the first filled slot is shown instead, and its siblings
        // keep their state. The callbacks fired above are still those of the current index.
        for (int j = 0; j < DeviceOptimizedObject::kCount; ++j) {
            if (engine::SceneObject* fallback = entry.ObjectAt(j)) {
                fallback->SetActive(true);
                break;
            }
        }
    }
}

void DifferentDeviceEvent::DisableOtherObject(engine::SceneObject* enabledObject, int index) {
    const DeviceOptimizedObject& entry = deviceOptimizedObject[index];
    bool belongs = false;
    for (int j = 0; j < DeviceOptimizedObject::kCount; ++j) belongs |= entry.ObjectAt(j) == enabledObject;
    // An object from another entry must not switch this entry's alternatives off.
    if (!belongs) return;
    for (int j = 0; j < DeviceOptimizedObject::kCount; ++j)
        if (engine::SceneObject* other = entry.ObjectAt(j); other && other != enabledObject) other->SetActive(false);
}

void DifferentDeviceEvent::InvokeDeviceEvent() {
    for (int i = 0; i < static_cast<int>(deviceOptimizedEvent.size()); ++i) InvokeDeviceEvent(i);
}

void DifferentDeviceEvent::InvokeDeviceEvent(int objectIndex) {
    if (objectIndex < 0 || objectIndex >= static_cast<int>(deviceOptimizedEvent.size())) {
        engine::Log::Error("DifferentDeviceEvent on " + gameObject().name + ": no device event " +
                           std::to_string(objectIndex));
        return;
    }
    if (!UpdateDeviceIndex()) return;
    deviceOptimizedEvent[objectIndex].EventAt(m_DeviceIndex).Invoke();
}

}  // namespace com::velmor::gameplay::service
