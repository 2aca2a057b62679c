#pragma once
#include "engine/scene/component.h"

#include "engine/math/vector.h"

namespace engine {

// The root of a screen-space UI: it fills the screen; higher sortingOrder draws (and is hit) on top.
// With a reference resolution, the sizes, offsets and font sizes under it are in pixels of that
// screen, scaled by the largest factor at which the reference screen fits inside the real one;
// the anchors, fractions of the screen, then spread the widgets over the extra room.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    Vector2 referenceResolution{};  // zero: pixels as they are

    void OnCreate() override;
    float scaleFactor() const;

    // The nearest canvas at or above the object, or null.
    static Canvas* Of(const SceneObject& object);
    // The scale factor of the canvas an object is drawn on; 1 without one.
    static float ScaleOf(const SceneObject& object);
};

}  // namespace engine
