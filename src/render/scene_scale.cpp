/*
 * Scales both sides of the frame by one factor, so the aspect ratio holds up to rounding and
 * neither side falls below 1.
 */
#include "render/scene_scale.h"

#include <algorithm>
#include <cmath>

namespace render {

SceneSize SceneSize::For(int frameWidth, int frameHeight, float scale) {
    frameWidth = std::max(frameWidth, 1);
    frameHeight = std::max(frameHeight, 1);
    if (scale <= 0.f) {
        const double pixels = static_cast<double>(frameWidth) * frameHeight;
        // The factor applies to both sides, hence the root: 1080 x 1920 is four times the budget,
        // giving 0.5 and 540 x 960.
        scale = pixels <= kFullSizePixels ? 1.f : static_cast<float>(std::sqrt(kFullSizePixels / pixels));
    }
    scale = std::min(scale, 1.f);
    return {std::max(1, static_cast<int>(std::lround(frameWidth * scale))),
            std::max(1, static_cast<int>(std::lround(frameHeight * scale)))};
}

}  // namespace render
