#pragma once
#include "render/glm_math.h"

#include "engine/visual/shape_renderer.h"

namespace render {

// One primitive to draw this frame, resolved from the scene graph.
struct ShapeDraw {
    engine::ShapeRenderer::Shape shape = engine::ShapeRenderer::Shape::Box;
    glm::mat4 model{1.f};
    glm::vec4 color{1.f};
    bool transparent = false;
    float viewDepth = 0.f;  // distance along the view, for sorting see-through shapes
    // A strip that fills from a centre outwards (the material's "colorFill" and "center").
    bool fills = false;
    float fillAmount = 0.f;
    float fillCenter = 0.f;
    glm::vec4 fillColor{1.f};
    // A box with its edges cut in by these fractions of its unit size.
    glm::vec3 bevelCut{0.f};
    // Open water: the plane is a grid of this many squares a side that swells by `waves`.
    float waves = 0.f;
    int gridDivisions = 0;
    bool gridDenseCentre = false;  // a wide sea: fine squares at its middle, coarse out at the horizon
    bool softShadow = false;  // a round shadow: a disc fading out to its rim
    bool onTop = false;       // drawn last, over everything in front of it
};

}  // namespace render
