#pragma once
#include <optional>
#include <string>

#include "engine/core/action_list.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "services/device/screen_class.h"

namespace com::velmor::gameplay::service {

// Measures the screen, sorts it into a screen class and offers the factors that place and
// size objects for that class; also paces frames, draws a frame-time overlay on request and
// can empty the preference store once per application version.
class DeviceInfoManager : public engine::Component {
public:
    static engine::Handle<DeviceInfoManager> Instance;

    const engine::Vector2 BASE_RESOLUTION_FOR_ANDROID_LOW_END{320.f, 480.f};
    const engine::Vector2 BASE_RESOLUTION_FOR_ANDROID_10x16{480.f, 800.f};
    const engine::Vector2 BASE_RESOLUTION_FOR_ANDROID_09x16{360.f, 640.f};
    const engine::Vector2 BASE_RESOLUTION_FOR_ANDROID_10x17{600.f, 1024.f};

    bool showFPS = false;
    bool showGameSpeed = false;
    int targetedFramePerSec = 60;  // 12 ... 60
    bool resetPreferencesAtBegining = false;

    engine::ActionList<> OnAndroidLowEndDevicesEvent;
    engine::ActionList<> OnAndroid10x16DevicesEvent;
    engine::ActionList<> OnAndroid09x16DevicesEvent;
    engine::ActionList<> OnAndroid10x17DevicesEvent;

    const std::string HAS_RESET_PREFERENCES = "HAS_RESET_PLAYERPREF_";

    void ReCalculateDeviceInfo() { PreProcess(); }
    bool IsPortraitMode() const { return !(m_ScreenWidth > m_ScreenHeight); }
    engine::Vector3 GetScaledValueForSprite(float t_ScalingFactor) const;
    float GetUIPositionFactor() const { return m_UIPositionFactor; }
    float GetAspectRatioFactor() const { return m_AspectRatioFactor; }
    engine::Vector2 GetAspectRatio() const { return m_AspectRatio; }
    bool IsDevice_iPhone() const { return false; }
    bool IsDevice_iPad() const { return false; }
    bool IsDevice_iPhoneX() const { return false; }

    // The class of the last measurement; nothing when the screen fits none.
    const std::optional<ScreenClassInfo>& screenClass() const { return m_ScreenClass; }
    engine::Vector2 ScreenSizeMultiplier() const { return m_ScreenSizeMultiplier; }
    float smoothedDeltaTime() const { return deltaTime; }
    // The overlay's frame-time line for a smoothed frame time in seconds.
    static std::string FrameTimeText(float seconds);

    void OnCreate() override;
    void OnStart() override;
    void OnTick() override;
    void OnOverlayDraw() override;

private:
    void PreProcess();
    void CalculateUIPositionFactor();
    engine::SteppedRoutine ResetPreferences(std::string markerKey);

    float m_ScreenWidth = 0.f;
    float m_ScreenHeight = 0.f;
    engine::Vector2 m_AspectRatio;
    float m_AspectRatioFactor = 1.f;
    engine::Vector2 m_ScreenSizeMultiplier;
    float m_UIPositionFactor = 0.f;
    float deltaTime = 0.f;
    std::optional<ScreenClassInfo> m_ScreenClass;
};

}  // namespace com::velmor::gameplay::service
