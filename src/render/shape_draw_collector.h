#pragma once
#include <vector>

#include "render/glm_math.h"

#include "engine/particles/particle_system.h"
#include "render/figure_animator.h"
#include "render/shape_draw.h"

namespace render {

// Walks the loaded scenes for what is drawn in 3D and resolves it into ShapeDraws: every
// visible ShapeRenderer (its object's world pose, the figure pose of the nearest animator
// above it, the shape's offset and size, its material's colour and fill) and every live
// particle as a small tumbling flake. Opaque shapes come first, then see-through ones from
// far to near.
class ShapeDrawCollector {
public:
    std::vector<ShapeDraw> Collect(const glm::mat4& worldToCamera, float time);

    // The matrix that places a unit primitive for this renderer, without a figure pose.
    static glm::mat4 ShapeMatrix(const engine::ShapeRenderer& shape);
    static void AddParticles(const engine::ParticleSystem& system, std::vector<ShapeDraw>& out);

private:
    glm::mat4 FigurePoseAround(const engine::ShapeRenderer& shape, float time);
    FigureAnimator figures_;
};

}  // namespace render
