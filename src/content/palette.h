#pragma once
#include "engine/math/color.h"

// The colours of the game's low-poly look.
namespace content::palette {
inline constexpr engine::Color kDeepWater{0.10f, 0.36f, 0.62f};
inline constexpr engine::Color kSocketWater{0.16f, 0.48f, 0.76f};
inline constexpr engine::Color kBlockedRock{0.42f, 0.40f, 0.44f};
inline constexpr engine::Color kSolidFill{0.30f, 0.30f, 0.34f};
inline constexpr engine::Color kIce{0.88f, 0.95f, 1.00f};
inline constexpr engine::Color kHighlight{1.00f, 0.92f, 0.30f, 0.8f};
inline constexpr engine::Color kSky{0.62f, 0.80f, 0.93f};
// How high open water swells (world units): gentle, and low enough to stay under the ice.
inline constexpr float kWaterSwell = 0.03f;
}  // namespace content::palette
