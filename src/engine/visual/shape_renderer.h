#pragma once
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

// What a renderer draws for an object: a low-poly primitive in the object's local space,
// centred at `offset`, `size` across, in `color`. Headless runs simply never draw it.
class ShapeRenderer : public Component {
public:
    enum class Shape { Box, Cylinder, Sphere, Cone, Plane };
    Shape shape = Shape::Box;
    Vector3 size{1.f, 1.f, 1.f};
    Vector3 offset{};
    Color color = Color::white();
    bool visible = true;
};

}  // namespace engine
