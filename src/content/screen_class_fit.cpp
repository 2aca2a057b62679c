/*
 * Fits widget trees to the screen by multiplying their pixel sizes in place. ScreenClassFit does
 * so when a device class event calls it, ScreenSizeFit when a tick finds the window size changed.
 * Both use the same recursive Scale and remember the factor already applied, so each new one is
 * applied as a ratio.
 */
#include "content/screen_class_fit.h"

#include <algorithm>

#include "engine/camera/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/device/device_info_manager.h"
#include "services/device/different_device_event.h"

namespace content {

using com::velmor::gameplay::service::DeviceInfoManager;
using com::velmor::gameplay::service::DeviceOptimizedObject;
using com::velmor::gameplay::service::DifferentDeviceEvent;

void ScreenClassFit::FitToScreen() {
    const DeviceInfoManager* device = DeviceInfoManager::Instance.get();
    // A factor of zero would end up in applied_ and be divided by on the next call.
    if (!device || device->GetUIPositionFactor() <= 0.f) return;
    const float wanted = device->GetUIPositionFactor() / kDesignPositionFactor;
    // Relative to what is applied already, so calling it again does not compound.
    for (const auto& child : gameObject().children()) Scale(*child, wanted / applied_);
    applied_ = wanted;
}

void ScreenClassFit::OnStart() {
    if (!DeviceInfoManager::Instance) return;
    if (auto* event = GetComponent<DifferentDeviceEvent>()) event->EnableDeviceObjects();
}

void ScreenClassFit::Scale(engine::SceneObject& object, float by) {
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        // Anchors are fractions of the parent and need no change; just pixel values are scaled.
        // Fonts round to the nearest whole size, never below 1: 22 * 0.667 gives 15.
        rect->sizeDelta = rect->sizeDelta * by;
        rect->anchoredPosition = rect->anchoredPosition * by;
    }
    if (auto* text = object.GetComponent<engine::Text>()) text->fontSize = std::max(1, static_cast<int>(text->fontSize * by + 0.5f));
    for (const auto& child : object.children()) Scale(*child, by);
}

float ScreenSizeFit::ScaleFor(int width, int height) {
    // The tighter side decides: 320 x 480 gives min(0.593, 0.5) = 0.5.
    return std::min(static_cast<float>(width) / kDesignWidth, static_cast<float>(height) / kDesignHeight);
}

void ScreenSizeFit::OnTick() {
    const int width = engine::Screen::width(), height = engine::Screen::height();
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    const float wanted = ScaleFor(width, height);
    // A window with no area keeps the last scale.
    if (wanted <= 0.f) return;
    for (const auto& child : gameObject().children()) ScreenClassFit::Scale(*child, wanted / applied_);
    applied_ = wanted;
}

void AddScreenClassFit(engine::SceneObject* panel) {
    auto* fit = panel->AddComponent<ScreenClassFit>();
    auto* event = panel->AddComponent<DifferentDeviceEvent>();
    event->DisabledTriggerOnStart = true;  // ScreenClassFit starts it once a manager exists
    DeviceOptimizedObject& entry = event->deviceOptimizedObject.emplace_back();
    // One handler serves all four lists, because the factor comes from the device manager and not
    // from the list that fired.
    for (engine::ActionList<>* list : {&entry.OnIPhoneLowEndDevicesEvent, &entry.OnIPhoneDevicesEvent,
                                       &entry.OnAndroid10x16DevicesEvent, &entry.OnAndroid10x17DevicesEvent})
        list->Add(fit, &ScreenClassFit::FitToScreen);
}

}  // namespace content
