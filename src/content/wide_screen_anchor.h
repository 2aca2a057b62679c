#pragma once
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace content {

// Where a widget sits on a screen wider than tall: the board then fills the middle from top to
// bottom, so a control kept low in the middle for a phone held upright moves to a column along
// the right edge, beside the board. Follows the window as it is resized.
class WideScreenAnchor : public engine::Component {
public:
    static constexpr float kEdgeMargin = 24.f;  // design pixels from the right edge

    engine::Vector2 uprightAnchor{0.5f, 0.5f};
    float wideHeight = 0.5f;  // the widget's centre, a fraction of the screen's height

    void OnCreate() override { Apply(); }
    void OnEnable() override { Apply(); }
    void OnLateTick() override { Apply(); }
    void Apply();
};

// Gives the widget on `o` its place for either shape of screen.
WideScreenAnchor* AnchorForScreenShape(engine::SceneObject* o, engine::Vector2 upright, float wideHeight);

}  // namespace content
