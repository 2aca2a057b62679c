#pragma once
#include <vector>

#include "render/glm_math.h"

#include "engine/particles/particle_system.h"
#include "render/figure_animator.h"
#include "render/shape_draw.h"

namespace render {

// Walks the loaded scenes for what is drawn in 3D and resolves it into ShapeDraws: every
// visible ShapeRenderer (its object's world pose, the figure pose of the nearest animator
// above it, the shape's offset and size, its material's colour and fill), a soft round shadow
// under each shape that casts one, and every live particle as a small tumbling flake. Opaque
// shapes come first, then see-through ones from far to near, then those drawn on top.
class ShapeDrawCollector {
public:
    // Where the light comes from, for the renderer and for where shadows fall.
    static glm::vec3 LightDirection() { return glm::normalize(glm::vec3(0.35f, -1.f, 0.45f)); }

    std::vector<ShapeDraw> Collect(const glm::mat4& worldToCamera, float time);
    // The plain look of before: no bevels, swell or shadows (to weigh what they cost).
    void SetPlainLook(bool plain) { plainLook_ = plain; }

    // The matrix that places a unit primitive for this renderer, without a figure pose.
    static glm::mat4 ShapeMatrix(const engine::ShapeRenderer& shape);
    static void AddParticles(const engine::ParticleSystem& system, std::vector<ShapeDraw>& out);

private:
    struct ShadowReceiver {
        glm::vec2 min, max;
        float top = 0.f;
        float waves = 0.f;
    };
    struct ShadowCaster {
        glm::vec3 centre;
        float radius = 0.f;
    };
    glm::mat4 FigurePoseAround(const engine::ShapeRenderer& shape, float time);
    void AddShadows(const std::vector<ShadowCaster>& casters, const std::vector<ShadowReceiver>& receivers,
                    std::vector<ShapeDraw>& out) const;
    void ApplyLook(const engine::ShapeRenderer& r, ShapeDraw& d) const;
    FigureAnimator figures_;
    bool plainLook_ = false;
};

}  // namespace render
