#include "render/edge_smoothing_pass.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

// One triangle that covers the screen, placed from the vertex number: no buffers needed.
const char* kVertex = R"(#version 330 core
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Where the four neighbours show no sharp change of brightness the pixel stays as it is; on an
// edge it is blended towards them, the more the sharper the edge, which softens the stairs of
// a slanted edge. Unfiltered reads only: each filtered one costs the software rasterizer more.
const char* kFragment = R"(#version 330 core
uniform sampler2D uCopy;
uniform ivec2 uOrigin;
uniform ivec2 uLast;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy) - uOrigin;
    vec3 m = texelFetch(uCopy, p, 0).rgb;
    vec3 n = texelFetch(uCopy, min(p + ivec2(0, 1), uLast), 0).rgb;
    vec3 s = texelFetch(uCopy, max(p - ivec2(0, 1), ivec2(0)), 0).rgb;
    vec3 e = texelFetch(uCopy, min(p + ivec2(1, 0), uLast), 0).rgb;
    vec3 w = texelFetch(uCopy, max(p - ivec2(1, 0), ivec2(0)), 0).rgb;
    float lM = Luma(m), lN = Luma(n), lS = Luma(s), lE = Luma(e), lW = Luma(w);
    float range = max(lM, max(max(lN, lS), max(lE, lW))) - min(lM, min(min(lN, lS), min(lE, lW)));
    float amount = clamp((range - 0.05) * 4.0, 0.0, 0.5);
    fragColor = vec4(mix(m, 0.25 * (n + s + e + w), amount), 1.0);
}
)";

}  // namespace

EdgeSmoothingPass::~EdgeSmoothingPass() {
    if (copy_) glDeleteTextures(1, &copy_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool EdgeSmoothingPass::Init(std::string& error) {
    if (!program_.Build(kVertex, kFragment, error)) return false;
    // A core profile context draws nothing without a vertex array bound, even though this one
    // carries no attributes.
    glGenVertexArrays(1, &vao_);
    glGenTextures(1, &copy_);
    glBindTexture(GL_TEXTURE_2D, copy_);
    // The default minifying filter expects mipmaps, which this texture never gets, and would leave
    // it incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

PixelRect EdgeSmoothingPass::EdgesOnScreen(const std::vector<ShapeDraw>& draws, const glm::mat4& viewProjection,
                                           int width, int height) {
    // Starts inside out, so the first corner sets both bounds. If no shape counts, lo stays above
    // hi and the result is empty.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const ShapeDraw& d : draws) {
        if (d.waves > 0.f || d.softShadow || d.transparent) continue;
        const glm::mat4 toClip = viewProjection * d.model;
        // Each shape is taken to fit a unit cube centred on its origin, so its eight transformed
        // corners bound it on screen.
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) {
                    const glm::vec4 c = toClip * glm::vec4(x, y, z, 1.f);
                    // Dividing by a w near zero or below would throw the point far off or mirror
                    // it, so the bounds open to the full -1..1 instead.
                    if (c.w <= 1e-4f) {  // behind the eye: it may reach anywhere on screen
                        lo = glm::vec2(-1.f);
                        hi = glm::vec2(1.f);
                        continue;
                    }
                    const glm::vec2 ndc = glm::vec2(c) / c.w;
                    lo = glm::min(lo, ndc);
                    hi = glm::max(hi, ndc);
                }
    }
    if (lo.x > hi.x) return {};
    // Maps -1..1 to 0..size, cutting off what lies outside: with a width of 800, -0.5 gives 200
    // and 0 gives 400.
    auto px = [](float ndc, int size) { return (std::clamp(ndc, -1.f, 1.f) * 0.5f + 0.5f) * static_cast<float>(size); };
    // Rounds outwards and adds a pixel on each side, within the framebuffer: 200 to 400 becomes
    // 199 to 401, a width of 202.
    const int x0 = std::max(static_cast<int>(std::floor(px(lo.x, width))) - 1, 0);
    const int y0 = std::max(static_cast<int>(std::floor(px(lo.y, height))) - 1, 0);
    const int x1 = std::min(static_cast<int>(std::ceil(px(hi.x, width))) + 1, width);
    const int y1 = std::min(static_cast<int>(std::ceil(px(hi.y, height))) + 1, height);
    return {x0, y0, x1 - x0, y1 - y0};
}

void EdgeSmoothingPass::Apply(PixelRect area, int width, int height) {
    if (!program_.valid() || area.empty()) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, copy_);
    if (copyWidth_ != width || copyHeight_ != height) {
        // Colour only: a copy may not hold channels its source lacks, and a browser's canvas
        // without alpha has none.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        copyWidth_ = width;
        copyHeight_ = height;
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, area.x, area.y, area.width, area.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, area.width, area.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    program_.Use();
    program_.Set("uCopy", 0);
    program_.Set("uOrigin", glm::ivec2(area.x, area.y));
    program_.Set("uLast", glm::ivec2(area.width - 1, area.height - 1));
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace render
