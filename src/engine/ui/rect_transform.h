#pragma once
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

// An axis-aligned rectangle in screen pixels, origin bottom-left.
struct Rect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

// Lays a widget out inside its parent's rectangle (or the screen, for a canvas or a widget with
// no laid-out parent). The anchors are fractions of the parent rectangle; the pivot is a fraction
// of this one. The object's local position (x, y) adds to anchoredPosition and its local scale
// scales the size about the pivot, so moving or scaling the transform moves the widget. The size
// and anchoredPosition are in the canvas's reference pixels (Canvas::scaleFactor).
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.f, 100.f};
    Vector2 anchoredPosition{};

    // Anchors to the parent's corners with no margin.
    void Stretch();
    Rect screenRect() const;

    // The rectangle an object fills: its own RectTransform's, else its parent's, else the screen.
    static Rect ScreenRectOf(const SceneObject& object);
    static Rect ScreenRect();
};

}  // namespace engine
