#pragma once
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A picture by name (empty: a plain coloured rectangle), optionally partly filled.
class Image : public Graphic {
public:
    std::string spriteName;
    bool filled = false;  // fillAmount only applies to filled images
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.f;  // 0..1; readers clamp

    float clampedFillAmount() const { return fillAmount < 0.f ? 0.f : (fillAmount > 1.f ? 1.f : fillAmount); }
};

}  // namespace engine
