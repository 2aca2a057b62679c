#include "services/device/screen_class.h"

#include <algorithm>

namespace com::velmor::gameplay::service {

float AspectRatioFactorOf(float width, float height) {
    const float longSide = std::max(width, height), shortSide = std::min(width, height);
    return shortSide > 0.f ? longSide / shortSide : 1.f;
}

std::optional<ScreenClassInfo> ClassifyScreen(float f) {
    // Tested from the longest shape down; the thresholds are single-precision on purpose, so a
    // ratio that rounds onto a threshold lands in the same class everywhere.
    static constexpr ScreenClassInfo kClasses[] = {
        {ScreenClass::Android09x16, {9.f, 16.f}, {360.f, 640.f}, 2},
        {ScreenClass::Android10x17, {10.f, 17.f}, {600.f, 1024.f}, 5},
        {ScreenClass::Android10x16, {10.f, 16.f}, {480.f, 800.f}, 4},
        {ScreenClass::AndroidLowEnd, {2.f, 3.f}, {320.f, 480.f}, 0},
    };
    static constexpr float kThresholds[] = {1.77f, 1.7f, 1.6f, 1.5f};
    for (int i = 0; i < 4; ++i)
        if (f >= kThresholds[i]) return kClasses[i];
    return std::nullopt;
}

}  // namespace com::velmor::gameplay::service
