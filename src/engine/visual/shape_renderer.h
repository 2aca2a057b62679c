#pragma once
#include <memory>

#include "engine/material/material.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

// What a renderer draws for an object: a low-poly primitive in the object's local space,
// centred at `offset`, `size` across, in `color`. Headless runs simply never draw it.
//
// An optional material refines the look: its "_Color" (when it has one) replaces `color`, and
// a material with a "colorFill" property is drawn as a strip filling from its "center"
// (in tenths of the strip's width from its middle, -5..5) outwards in "_FillColor".
class ShapeRenderer : public Component {
public:
    // Hull: a rowing boat's open hull, bow towards +z, 1 across on every axis.
    enum class Shape { Box, Cylinder, Sphere, Cone, Plane, Hull };
    Shape shape = Shape::Box;
    Vector3 size{1.f, 1.f, 1.f};
    Vector3 offset{};
    Color color = Color::white();
    bool visible = true;
    std::shared_ptr<Material> material;

    // Look only; none of these change what the game does.
    float bevel = 0.f;          // a box's edges are cut this far in (local units)
    float waves = 0.f;          // a plane swells gently by this height, like open water
    float shadowRadius = 0.f;   // casts a soft round shadow of this radius on what lies below
    bool receivesShadows = false;  // round shadows land on its top rather than falling through
    bool drawOnTop = false;     // drawn after everything else, over whatever lies in front

    // What is drawn: the material's colour when it sets one, else `color`.
    Color drawnColor() const { return material && material->HasProperty("_Color") ? material->color() : color; }
};

}  // namespace engine
