#pragma once
#include <optional>

#include "engine/math/vector.h"

namespace com::velmor::gameplay::service {

// The four screen shapes the layouts are made for, told apart by long side over short side.
enum class ScreenClass { Android09x16, Android10x17, Android10x16, AndroidLowEnd };

struct ScreenClassInfo {
    ScreenClass screenClass;
    engine::Vector2 aspectRatio;     // the nominal ratio, e.g. (9, 16)
    engine::Vector2 baseResolution;  // portrait pixels the layout was made at
    int deviceIndex;                 // which alternative a DifferentDeviceEvent picks
};

// Long side over short side, never below 1.
float AspectRatioFactorOf(float width, float height);
// Nothing for a shape none of the layouts was made for (squarer than 2:3).
std::optional<ScreenClassInfo> ClassifyScreen(float aspectRatioFactor);

}  // namespace com::velmor::gameplay::service
