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
    d.fillColor = m->HasProperty("_FillColor") ? ToVec(m->GetColor("_FillColor"))
                                               : glm::vec4(glm::min(glm::vec3(d.color) * 1.6f + 0.15f, 1.f), d.color.a);
}

}  // namespace

glm::mat4 ShapeDrawCollector::ShapeMatrix(const engine::ShapeRenderer& shape) {
    const glm::vec3 offset(shape.offset.x, shape.offset.y, shape.offset.z);
    const glm::vec3 size(shape.size.x, shape.size.y, shape.size.z);
    return glm::scale(glm::translate(WorldMatrix(shape.transform()), offset), size);
}

glm::mat4 ShapeDrawCollector::FigurePoseAround(const engine::ShapeRenderer& shape, float time) {
    const engine::Animator* animator = shape.gameObject().GetComponentInParent<engine::Animator>();
    if (!animator || !animator->isActiveAndEnabled()) return glm::mat4(1.f);
    // The pose acts in the animator object's own space, on everything below it.
    const glm::mat4 pivot = WorldMatrix(animator->transform());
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
        const float flutter = 9.f * age + 0.7f * (v.x - v.z);
        glm::mat4 m = glm::translate(glm::mat4(1.f), glm::vec3(p.position.x, p.position.y, p.position.z));
        m = glm::rotate(m, flutter, glm::normalize(glm::vec3(0.3f, 1.f, 0.5f) + 0.1f * v));
        m = glm::rotate(m, 1.3f * flutter, glm::vec3(1.f, 0.f, 0.f));
        d.model = glm::scale(m, glm::vec3(p.size, p.size * 0.6f, p.size * 0.08f));
        d.color = ToVec(p.color);
        d.transparent = p.color.a < 0.999f;
        out.push_back(d);
    }
}

std::vector<ShapeDraw> ShapeDrawCollector::Collect(const glm::mat4& worldToCamera, float time) {
    std::vector<ShapeDraw> all;
    for (engine::ShapeRenderer* r : engine::ActiveComponentsInScenes<engine::ShapeRenderer>()) {
        if (!r->visible) continue;
        ShapeDraw d;
        d.shape = r->shape;
        ApplyMaterial(*r, d);
        if (d.color.a <= 0.f) continue;
        d.model = FigurePoseAround(*r, time) * ShapeMatrix(*r);
        // A shape scaled flat to nothing has no surface to draw (and no normal matrix).
        if (r->shape != engine::ShapeRenderer::Shape::Plane && std::fabs(glm::determinant(glm::mat3(d.model))) < 1e-12f)
            continue;
        d.transparent = d.color.a < 0.999f;
        all.push_back(d);
    }
    for (engine::ParticleSystem* ps : engine::ActiveComponentsInScenes<engine::ParticleSystem>()) AddParticles(*ps, all);
    figures_.Prune();

    for (ShapeDraw& d : all) d.viewDepth = (worldToCamera * d.model * glm::vec4(0.f, 0.f, 0.f, 1.f)).z;
    std::stable_partition(all.begin(), all.end(), [](const ShapeDraw& d) { return !d.transparent; });
    auto firstSeeThrough = std::find_if(all.begin(), all.end(), [](const ShapeDraw& d) { return d.transparent; });
    std::stable_sort(firstSeeThrough, all.end(),
                     [](const ShapeDraw& a, const ShapeDraw& b) { return a.viewDepth > b.viewDepth; });
    return all;
}

}  // namespace render
