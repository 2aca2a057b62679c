#pragma once
#include "engine/scene/component.h"

namespace engine {

// The root of a screen-space UI: it fills the screen; higher sortingOrder draws (and is hit) on top.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    void OnCreate() override;

    // The nearest canvas at or above the object, or null.
    static Canvas* Of(const SceneObject& object);
};

}  // namespace engine
