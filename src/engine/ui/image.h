#pragma once
#include <memory>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/visual/texture.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A picture by name (empty: a plain coloured rectangle), optionally partly filled. With a
// texture it shows those pixels instead (a video's frames), tinted by its colour.
class Image : public Graphic {
public:
    std::string spriteName;
    std::shared_ptr<const Texture> texture;
    bool preserveAspect = false;  // the texture is fitted inside the rectangle, centred
    bool filled = false;  // fillAmount only applies to filled images
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.f;  // 0..1; readers clamp

    float clampedFillAmount() const { return fillAmount < 0.f ? 0.f : (fillAmount > 1.f ? 1.f : fillAmount); }
};

}  // namespace engine
