/*
 * Measures the screen on creation, derives its class and scaling factors, and on start raises the
 * one event that belongs to that class. Creation also sets the frame pacing and keeps the first
 * instance alive, while the object of a later one is destroyed. Each tick feeds a smoothed frame
 * time that the overlay prints.
 */
#include "services/device/device_info_manager.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/app/application.h"
#include "engine/app/quality_settings.h"
#include "engine/camera/camera.h"
#include "engine/camera/screen.h"
#include "engine/core/engine.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/overlay_gui.h"

namespace com::velmor::gameplay::service {

engine::Handle<DeviceInfoManager> DeviceInfoManager::Instance;
ENGINE_STATIC_RESET({ com::velmor::gameplay::service::DeviceInfoManager::Instance = nullptr; });

void DeviceInfoManager::OnCreate() {
    // The version is part of the key, so the marker of one version does not stop the reset in the
    // next.
    const std::string markerKey = HAS_RESET_PREFERENCES + engine::Application::version();
    if (resetPreferencesAtBegining && engine::PreferenceStore::GetInt(markerKey, 0) == 0)
        StartRoutine(ResetPreferences(markerKey));
    engine::Time::SetTargetFrameRate(targetedFramePerSec);
    engine::QualitySettings::SetVSyncCount(0);
    if (!Instance) {
        Instance = this;
        gameObject().KeepAlive();
    } else {
        engine::Engine::Current().Destroy(&gameObject());
    }
    PreProcess();
}

// The key is taken by value because the routine outlives the local string in OnCreate. The marker
// has to be written after DeleteAll, which would erase it too.
engine::SteppedRoutine DeviceInfoManager::ResetPreferences(std::string markerKey) {
    engine::PreferenceStore::DeleteAll();
    co_await engine::WaitForSeconds{1.f};
    // Only now: a game closed within the second resets again on its next start.
    engine::PreferenceStore::SetInt(markerKey, 1);
}

// Relies on the measurement made in OnCreate. A later ReCalculateDeviceInfo updates the class but
// raises no event.
void DeviceInfoManager::OnStart() {
    if (!m_ScreenClass) return;
    switch (m_ScreenClass->screenClass) {
        case ScreenClass::Android09x16: OnAndroid09x16DevicesEvent.Invoke(); break;
        case ScreenClass::Android10x17: OnAndroid10x17DevicesEvent.Invoke(); break;
        case ScreenClass::Android10x16: OnAndroid10x16DevicesEvent.Invoke(); break;
        case ScreenClass::AndroidLowEnd: OnAndroidLowEndDevicesEvent.Invoke(); break;
    }
}

// Moves a tenth of the way to the latest frame time: from 0.020 s, a 0.030 s frame gives 0.021 s.
// Unscaled time keeps the game speed out of the reading.
void DeviceInfoManager::OnTick() { deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f; }

void DeviceInfoManager::PreProcess() {
    m_ScreenWidth = static_cast<float>(engine::Screen::width());
    m_ScreenHeight = static_cast<float>(engine::Screen::height());
    CalculateUIPositionFactor();
}

// When no class fits, the aspect ratio and multipliers of the previous measurement stay. A
// 720x1280 screen against a 360x640 base gives multipliers of 2 and 2, and their mean 2 as the
// factor.
void DeviceInfoManager::CalculateUIPositionFactor() {
    m_AspectRatioFactor = AspectRatioFactorOf(m_ScreenWidth, m_ScreenHeight);
    m_ScreenClass = ClassifyScreen(m_AspectRatioFactor);
    if (m_ScreenClass) {
        m_AspectRatio = m_ScreenClass->aspectRatio;
        // The base sizes are portrait sizes, also against a landscape screen.
        m_ScreenSizeMultiplier = {m_ScreenWidth / m_ScreenClass->baseResolution.x,
                                  m_ScreenHeight / m_ScreenClass->baseResolution.y};
    }
    m_UIPositionFactor = (m_ScreenSizeMultiplier.x + m_ScreenSizeMultiplier.y) * 0.5f;
}

engine::Vector3 DeviceInfoManager::GetScaledValueForSprite(float t) const {
    const engine::Camera* camera = engine::Camera::main();
    // This is the full view height, twice the orthographic size; without a main camera the x and y
    // results are 0.
    const float s = camera ? 2.f * camera->orthographicSize : 0.f;
    if (IsPortraitMode()) return {s / m_AspectRatioFactor * t, s * t, 1.f};
    return {s * t, s / m_AspectRatioFactor * t, 1.f};
}

std::string DeviceInfoManager::FrameTimeText(float seconds) {
    char text[64];
    const double fps = seconds > 0.f ? 1.0 / seconds : INFINITY;
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", seconds * 1000.0, fps);
    return text;
}

void DeviceInfoManager::OnOverlayDraw() {
    const int width = engine::Screen::width();
    // Multiplying first keeps the integer division from giving 0: a height of 1280 gives lines of
    // 25.
    const int h = engine::Screen::height() * 2 / 100;
    const engine::Color green{0.f, 1.f, 0.f, 1.f};
    if (showFPS) engine::OverlayGui::Label({0.f, 0.f, float(width), float(h)}, FrameTimeText(deltaTime), h, green);
    if (showGameSpeed) {
        std::ostringstream speed;
        speed << engine::Time::timeScale();
        engine::OverlayGui::Label({0.f, float(h), float(width), float(h)}, speed.str(), h, green);
    }
}

}  // namespace com::velmor::gameplay::service
