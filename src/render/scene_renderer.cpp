#include "render/scene_renderer.h"

#include <cmath>

#include "render/glm_math.h"

#include "render/shape_draw_collector.h"

namespace render {

namespace {

// The swell is a sum of three slow travelling waves over the world's xz; its slope gives the
// normal, so the light and the sun's glint move over the water as it swells.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aShade;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uLightDirection;
uniform vec3 uEye;
uniform vec4 uColor;
uniform vec4 uFillColor;
uniform float uWaves;
uniform float uTime;
uniform int uShadow;
out vec4 vColor;
out vec4 vFillColor;
out float vStripU;

const vec3 kDir[3] = vec3[3](vec3(0.86, 0.50, 1.35), vec3(-0.28, 0.96, 1.9), vec3(0.71, -0.71, 2.7));
const float kWeight[3] = float[3](0.5, 0.32, 0.18);

vec3 Lit(vec3 base, vec3 n) {
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 ambient = mix(vec3(0.28, 0.28, 0.30), vec3(0.46, 0.50, 0.56), 0.5 + 0.5 * n.y);
    return base * (ambient + vec3(1.0, 0.96, 0.90) * diffuse * 0.62);
}

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    float glint = 0.0;
    if (uWaves > 0.0) {
        float h = 0.0;
        vec2 slope = vec2(0.0);
        for (int i = 0; i < 3; ++i) {
            float k = kDir[i].z;
            float phase = k * dot(world.xz, kDir[i].xy) + uTime * (0.9 + 0.45 * float(i));
            h += kWeight[i] * sin(phase);
            slope += kWeight[i] * k * cos(phase) * kDir[i].xy;
        }
        world.y += uWaves * h;
        n = normalize(vec3(-uWaves * 6.0 * slope.x, 1.0, -uWaves * 6.0 * slope.y));
        vec3 toEye = normalize(uEye - world.xyz);
        glint = pow(max(dot(n, normalize(toEye - uLightDirection)), 0.0), 90.0) * 0.4 + 0.05 * max(h, 0.0);
    }
    if (uShadow == 1) {
        vColor = vec4(uColor.rgb, uColor.a * aShade);
        vFillColor = vColor;
    } else {
        vColor = vec4(Lit(uColor.rgb, n) + vec3(glint), uColor.a);
        vFillColor = vec4(Lit(uFillColor.rgb, n), uFillColor.a);
    }
    vStripU = aPosition.x * 10.0;
    gl_Position = uViewProjection * world;
}
)";

// The fill runs along the strip's local x: a unit primitive spans -0.5..0.5, which the
// material's "center" addresses in tenths of the strip (-5..5). Which side of the fill's edge a
// pixel lies on is the one thing decided per pixel.
const char* kFragment = R"(#version 330 core
in vec4 vColor;
in vec4 vFillColor;
in float vStripU;
uniform int uFills;
uniform float uFill;
uniform float uFillCenter;
out vec4 fragColor;
void main() {
    fragColor = (uFills == 1 && abs(vStripU - uFillCenter) <= uFill * 10.0) ? vFillColor : vColor;
}
)";

}  // namespace

bool SceneRenderer::Init(std::string& error) {
    if (!program_.Build(kVertex, kFragment, error)) return false;
    meshes_.Init();
    return true;
}

void SceneRenderer::Draw(const std::vector<ShapeDraw>& draws, const glm::mat4& viewProjection, glm::vec3 eye,
                         float time) {
    if (!program_.valid()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    program_.Use();
    program_.Set("uViewProjection", viewProjection);
    program_.Set("uLightDirection", ShapeDrawCollector::LightDirection());
    program_.Set("uEye", eye);
    program_.Set("uTime", time);
    bool blending = false;
    bool onTop = false;
    for (const ShapeDraw& d : draws) {
        if (d.onTop && !onTop) {
            // What is held in the hand shows over the board, the rocks and the other chunks.
            onTop = true;
            glDepthMask(GL_TRUE);  // a clear obeys the write mask the see-through shapes left off
            glClear(GL_DEPTH_BUFFER_BIT);
            blending = !d.transparent;  // so the blend state below is set afresh for this draw
        }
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
        program_.Set("uWaves", d.waves);
        program_.Set("uShadow", d.softShadow ? 1 : 0);
        program_.Set("uFills", d.fills ? 1 : 0);
        if (d.fills) {
            program_.Set("uFill", d.fillAmount);
            program_.Set("uFillCenter", d.fillCenter);
            program_.Set("uFillColor", d.fillColor);
        }
        meshes_.For(d).Draw();
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace render
