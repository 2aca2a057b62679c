#pragma once
#include <memory>
#include <string>

#include "render/glm_math.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace render {

// How an image's picture is drawn: no sprite files ship with the game, so a sprite name picks
// a shape drawn in code.
enum class UiShape { Rectangle, RoundedRectangle, Ellipse };

// One widget to draw over the scene this frame, in screen pixels (origin bottom-left).
struct UiDraw {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    engine::Rect rect;
    glm::vec4 color{1.f};  // alpha already includes the canvas groups above
    // Images.
    UiShape shape = UiShape::Rectangle;
    bool filled = false;
    engine::FillMethod fillMethod = engine::FillMethod::Horizontal;
    float fillAmount = 1.f;
    std::shared_ptr<const engine::Texture> texture;  // drawn instead of the shape when set
    // Texts.
    std::string text;
    int fontSize = 14;
    engine::TextAnchor alignment = engine::TextAnchor::UpperLeft;
    // The widget drawn, for tools that check the layout; null for overlay lines.
    const engine::Graphic* source = nullptr;
};

}  // namespace render
