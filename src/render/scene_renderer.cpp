#include "render/scene_renderer.h"

#include <cmath>

#include "render/glm_math.h"

#include "render/primitive_mesh_builder.h"

namespace render {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vLocal;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vLocal = aPosition;
    vNormal = normalize(uNormalMatrix * aNormal);
    gl_Position = uViewProjection * world;
}
)";

// The fill runs along the strip's local x: a unit primitive spans -0.5..0.5, which the
// material's "center" addresses in tenths of the strip (-5..5) as the strip shader expects.
const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vLocal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform int uFills;
uniform float uFill;
uniform float uFillCenter;
uniform vec4 uFillColor;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec4 base = uColor;
    if (uFills == 1) {
        float u = vLocal.x * 10.0;
        if (abs(u - uFillCenter) <= uFill * 10.0) base = uFillColor;
    }
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 ambient = mix(vec3(0.26, 0.25, 0.26), vec3(0.40, 0.43, 0.48), sky);
    vec3 lit = base.rgb * (ambient + vec3(1.0, 0.97, 0.92) * diffuse * 0.6);
    fragColor = vec4(lit, base.a);
}
)";

}  // namespace

bool SceneRenderer::Init(std::string& error) {
    if (!program_.Build(kVertex, kFragment, error)) return false;
    using Shape = engine::ShapeRenderer::Shape;
    for (Shape s : {Shape::Box, Shape::Cylinder, Shape::Sphere, Shape::Cone, Shape::Plane})
        meshes_[static_cast<size_t>(s)].Upload(PrimitiveMeshBuilder::Build(s));
    return true;
}

void SceneRenderer::Draw(const std::vector<ShapeDraw>& draws, const glm::mat4& viewProjection, float /*time*/) {
    if (!program_.valid()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    program_.Use();
    program_.Set("uViewProjection", viewProjection);
    program_.Set("uLightDirection", glm::normalize(glm::vec3(0.35f, -1.f, 0.45f)));
    bool blending = false;
    for (const ShapeDraw& d : draws) {
        if (d.transparent != blending) {
            blending = d.transparent;
            if (blending) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        program_.Set("uModel", d.model);
        glm::mat3 normalMatrix = glm::mat3(d.model);
        if (std::abs(glm::determinant(normalMatrix)) > 1e-12f) normalMatrix = glm::inverseTranspose(normalMatrix);
        program_.Set("uNormalMatrix", normalMatrix);
        program_.Set("uColor", d.color);
        program_.Set("uFills", d.fills ? 1 : 0);
        if (d.fills) {
            program_.Set("uFill", d.fillAmount);
            program_.Set("uFillCenter", d.fillCenter);
            program_.Set("uFillColor", d.fillColor);
        }
        meshes_[static_cast<size_t>(d.shape)].Draw();
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace render
