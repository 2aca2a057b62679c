#pragma once
#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// A visible widget (image or text). With raycastTarget it takes pointer events, and so also
// keeps them from the widgets beneath it.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    Rect screenRect() const { return RectTransform::ScreenRectOf(gameObject()); }
    // Colour alpha times the alphas of the canvas groups above.
    float effectiveAlpha() const;
    // Replaces the alpha and keeps red, green and blue.
    void SetAlpha(float a) { color.a = a; }
};

}  // namespace engine
