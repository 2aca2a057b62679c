/*
 * Turns the active scene's shapes and particles into one sorted list of draws. Collect resolves
 * each visible shape's colour, matrix and look, and notes on the way which shapes cast shadows and
 * which can take them. Shadows are added after that loop because a caster may come before the
 * surface beneath it; particles follow. View depth is then filled in for the whole list, and the
 * sort puts it in the order the renderer relies on.
 */
#include "render/shape_draw_collector.h"

#include <algorithm>
#include <cmath>

#include "render/glm_math.h"

#include "engine/physics/scene_components.h"
#include "engine/scene/transform.h"

namespace render {

namespace {

glm::mat4 WorldMatrix(const engine::Transform& t) { return glm::make_mat4(t.localToWorldMatrix().data()); }
glm::vec4 ToVec(engine::Color c) { return {c.r, c.g, c.b, c.a}; }

void ApplyMaterial(const engine::ShapeRenderer& r, ShapeDraw& d) {
    d.color = ToVec(r.drawnColor());
    const engine::Material* m = r.material.get();
    if (!m || !m->HasProperty("colorFill")) return;
    d.fills = true;
    d.fillAmount = std::clamp(m->GetFloat("colorFill"), 0.f, 1.f);
    d.fillCenter = m->GetFloat("center");
    // Without a fill colour of its own, the strip fills with a brighter tint of its base: a
    // channel of 0.5 becomes 0.95, and 0.6 is capped at 1. Alpha stays the same.
    d.fillColor = m->HasProperty("_FillColor") ? ToVec(m->GetColor("_FillColor"))
                                               : glm::vec4(glm::min(glm::vec3(d.color) * 1.6f + 0.15f, 1.f), d.color.a);
}

// Fine enough that the swell's highlights glide rather than jump from square to square, and no
// finer: on the software rasterizer every triangle costs its setup, and a sea of thousands of
// them cost more than all the rest of the scene.
constexpr float kWideSea = 8.f;
// Columns 0 and 2 are the unit plane's x and z sides in the world, so the longer one is its
// largest side.
float ExtentOf(const glm::mat4& model) {
    return std::max(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[2])));
}
// Doubles the squares until each is at most 0.5 wide: an extent of 3 goes 2, 4, 8 and stops at
// 0.375. At the widest extent below the sea's limit, 8, it stops at 16.
int GridDivisionsFor(float extent) {
    if (extent > kWideSea) return 24;
    int divisions = 2;
    while (divisions < 16 && extent / static_cast<float>(divisions) > 0.5f) divisions *= 2;
    return divisions;
}

constexpr float kShadowLift = 0.012f;  // above its surface, so it never fights it for depth
constexpr float kShadowStrength = 0.42f;

}  // namespace

// Reads d.model for the water's extent, so the matrix must be set first. The plain look keeps only
// the on-top flag, leaving out bevels and waves.
void ShapeDrawCollector::ApplyLook(const engine::ShapeRenderer& r, ShapeDraw& d) const {
    d.onTop = r.drawOnTop;
    if (plainLook_) return;
    using Shape = engine::ShapeRenderer::Shape;
    if (r.shape == Shape::Box && r.bevel > 0.f) {
        // The bevel is a length, turned into a fraction of each side; the cap of 0.45 keeps
        // opposite cuts from meeting. A bevel of 0.1 on a side of 2 gives 0.05, stepped to 13/256.
        auto cut = [&](float size) { return size > 1e-6f ? std::min(r.bevel / size, 0.45f) : 0.f; };
        // Whole 256ths, so every chunk of one size shares one mesh.
        auto step = [](float f) { return std::round(f * 256.f) / 256.f; };
        d.bevelCut = {step(cut(std::fabs(r.size.x))), step(cut(std::fabs(r.size.y))), step(cut(std::fabs(r.size.z)))};
    }
    if (r.shape == Shape::Plane && r.waves > 0.f) {
        d.waves = r.waves;
        const float extent = ExtentOf(d.model);
        d.gridDivisions = GridDivisionsFor(extent);
        d.gridDenseCentre = extent > kWideSea;
    }
}

void ShapeDrawCollector::AddShadows(const std::vector<ShadowCaster>& casters,
                                    const std::vector<ShadowReceiver>& receivers, std::vector<ShapeDraw>& out) const {
    const glm::vec3 light = LightDirection();
    for (const ShadowCaster& c : casters) {
        // The highest surface under the caster takes its shadow; open sea lies at zero.
        ShadowReceiver ground{{-1e9f, -1e9f}, {1e9f, 1e9f}, 0.f, 0.f};
        bool found = false;
        for (const ShadowReceiver& r : receivers) {
            // Surfaces above the caster's centre are passed over, with 0.05 of slack for one
            // resting at that level. This also stops an upright box more than 0.1 tall from taking
            // its own shadow. On equal tops the first one found stays.
            if (r.top > c.centre.y + 0.05f || (found && r.top <= ground.top)) continue;
            const glm::vec2 at(c.centre.x, c.centre.z);
            // The footprint is an upright rectangle in world x and z; at.y holds z.
            if (at.x < r.min.x || at.y < r.min.y || at.x > r.max.x || at.y > r.max.y) continue;
            ground = r;
            found = true;
        }
        const float height = std::max(c.centre.y - ground.top, 0.f);
        // Follows the light from the centre down to the surface, which needs a light pointing
        // downwards. With light.x at 0.4 and light.y at -0.8, a height of 2 shifts the shadow by 1
        // in x.
        const glm::vec2 slant = glm::vec2(light.x, light.z) / -light.y * height;
        // Fades with height: half strength at 1.5, and no weaker than 0.3 from 2.1 upwards.
        const float fade = std::clamp(1.f - height / 3.f, 0.3f, 1.f);
        ShapeDraw d;
        d.shape = engine::ShapeRenderer::Shape::Plane;
        d.softShadow = true;
        d.transparent = true;
        // The disc swells by the same amount as the water it lies on, so it rides the waves
        // instead of sinking under them.
        d.waves = ground.waves;
        d.color = {0.02f, 0.06f, 0.14f, kShadowStrength * fade};
        // Widens by 15% per unit of height: a radius of 0.5 at height 2 gives a diameter of 1.3.
        const float diameter = 2.f * c.radius * (1.f + 0.15f * height);
        d.model = glm::scale(glm::translate(glm::mat4(1.f), {c.centre.x + slant.x, ground.top + kShadowLift,
                                                               c.centre.z + slant.y}),
                             {diameter, 1.f, diameter});
        out.push_back(d);
    }
}

glm::mat4 ShapeDrawCollector::ShapeMatrix(const engine::ShapeRenderer& shape) {
    const glm::vec3 offset(shape.offset.x, shape.offset.y, shape.offset.z);
    const glm::vec3 size(shape.size.x, shape.size.y, shape.size.z);
    // Size applies first, then the offset, then the object's transform, so the offset is not
    // multiplied by the shape's size.
    return glm::scale(glm::translate(WorldMatrix(shape.transform()), offset), size);
}

glm::mat4 ShapeDrawCollector::FigurePoseAround(const engine::ShapeRenderer& shape, float time) {
    const engine::Animator* animator = shape.gameObject().GetComponentInParent<engine::Animator>();
    // The identity leaves the shape where its transform puts it.
    if (!animator || !animator->isActiveAndEnabled()) return glm::mat4(1.f);
    // The pose acts in the animator object's own space, on everything below it.
    const glm::mat4 pivot = WorldMatrix(animator->transform());
    // Read from the right: world into the animator's space, pose there, then back to the world.
    return pivot * figures_.PoseFor(*animator, time) * glm::inverse(pivot);
}

void ShapeDrawCollector::AddParticles(const engine::ParticleSystem& system, std::vector<ShapeDraw>& out) {
    for (const engine::Particle& p : system.particles()) {
        if (p.color.a <= 0.f || p.size <= 0.f) continue;
        ShapeDraw d;
        d.shape = engine::ShapeRenderer::Shape::Box;
        // A flake faces along its flight and flutters as it ages.
        const glm::vec3 v(p.velocity.x, p.velocity.y, p.velocity.z);
        const float age = p.startLifetime - p.remainingLifetime;
        // The angle mixes age with velocity, so flakes born together but flying apart do not turn
        // in step.
        const float flutter = 9.f * age + 0.7f * (v.x - v.z);
        glm::mat4 m = glm::translate(glm::mat4(1.f), glm::vec3(p.position.x, p.position.y, p.position.z));
        m = glm::rotate(m, flutter, glm::normalize(glm::vec3(0.3f, 1.f, 0.5f) + 0.1f * v));
        m = glm::rotate(m, 1.3f * flutter, glm::vec3(1.f, 0.f, 0.f));
        // Thin in z: a size of 0.1 makes a flake of 0.1 by 0.06 by 0.008.
        d.model = glm::scale(m, glm::vec3(p.size, p.size * 0.6f, p.size * 0.08f));
        d.color = ToVec(p.color);
        d.transparent = p.color.a < 0.999f;
        out.push_back(d);
    }
}

std::vector<ShapeDraw> ShapeDrawCollector::Collect(const glm::mat4& worldToCamera, float time) {
    std::vector<ShapeDraw> all;
    std::vector<ShadowCaster> casters;
    std::vector<ShadowReceiver> receivers;
    for (engine::ShapeRenderer* r : engine::ActiveComponentsInScenes<engine::ShapeRenderer>()) {
        if (!r->visible) continue;
        ShapeDraw d;
        d.shape = r->shape;
        ApplyMaterial(*r, d);
        if (d.color.a <= 0.f) continue;
        // The pose works on world positions, so it multiplies from the left, after the shape's own
        // matrix.
        d.model = FigurePoseAround(*r, time) * ShapeMatrix(*r);
        // A shape scaled flat to nothing has no surface to draw (and no normal matrix).
        if (r->shape != engine::ShapeRenderer::Shape::Plane && std::fabs(glm::determinant(glm::mat3(d.model))) < 1e-12f)
            continue;
        d.transparent = d.color.a < 0.999f;
        ApplyLook(*r, d);
        all.push_back(d);
        // Shapes drawn on top neither cast nor take shadows, and the plain look has none at all.
        if (plainLook_ || r->drawOnTop) continue;
        if (r->shadowRadius > 0.f) casters.push_back({glm::vec3(d.model[3]), r->shadowRadius});
        if (r->receivesShadows || d.waves > 0.f) {
            // Starts inside out, so the first corner replaces every bound.
            ShadowReceiver box{glm::vec2(1e9f), glm::vec2(-1e9f), -1e9f, d.waves};
            for (float x : {-0.5f, 0.5f})
                for (float y : {-0.5f, 0.5f})
                    for (float z : {-0.5f, 0.5f}) {
                        // A plane has no thickness, so its corners stay at local y 0. For a turned
                        // shape the result is the box around it, wider than the shape itself.
                        const glm::vec3 p(d.model * glm::vec4(x, r->shape == engine::ShapeRenderer::Shape::Plane ? 0.f : y, z, 1.f));
                        box.min = glm::min(box.min, glm::vec2(p.x, p.z));
                        box.max = glm::max(box.max, glm::vec2(p.x, p.z));
                        box.top = std::max(box.top, p.y);
                    }
            receivers.push_back(box);
        }
    }
    AddShadows(casters, receivers, all);
    for (engine::ParticleSystem* ps : engine::ActiveComponentsInScenes<engine::ParticleSystem>()) AddParticles(*ps, all);
    figures_.Prune();

    // Runs after shadows and particles have joined the list, since they are sorted by depth as
    // well.
    for (ShapeDraw& d : all) d.viewDepth = (worldToCamera * d.model * glm::vec4(0.f, 0.f, 0.f, 1.f)).z;
    // Opaque, then see-through, each split again into the scene and what is drawn on top.
    auto rank = [](const ShapeDraw& d) { return (d.onTop ? 2 : 0) + (d.transparent ? 1 : 0); };
    std::stable_sort(all.begin(), all.end(), [&](const ShapeDraw& a, const ShapeDraw& b) {
        if (rank(a) != rank(b)) return rank(a) < rank(b);
        // See-through shapes of one rank go by falling viewDepth. Opaque ones compare equal, and
        // the stable sort leaves them in the order they were collected.
        return a.transparent && a.viewDepth > b.viewDepth;
    });
    return all;
}

}  // namespace render
