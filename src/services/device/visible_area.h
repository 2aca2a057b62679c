#pragma once
#include "engine/math/vector.h"

namespace com::velmor::gameplay::service {

// The main camera's view measured the way the device manager sees the screen: half the visible
// height and width in world units, and the camera's position.
struct VisibleArea {
    float halfHeight = 0.f;
    float halfWidth = 0.f;
    engine::Vector2 centre;
    bool found = false;  // false without a main camera or a device manager
};

VisibleArea MeasureVisibleArea();

}  // namespace com::velmor::gameplay::service
