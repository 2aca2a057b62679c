/*
 * Puts each widget on screen as one unit quad that the vertex shader stretches to a pixel
 * rectangle, blended in list order so later ones cover earlier ones. Draw sets the GL state and
 * screen size, and Use binds a shader variant when it differs from the last. Shapes get their
 * edges from the fragment shader, while pictures and rasterized text come from the caches and meet
 * in DrawTextured. Init has to succeed first, otherwise Draw just tells the caches that the frame
 * ended.
 */
#include "render/ui_renderer.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

// Rectangles are in pixels from the bottom-left corner with y up: on a screen 800 wide, x = 400
// becomes 400 / 800 * 2 - 1 = 0, the middle.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
uniform vec4 uRect;    // x, y, width, height in pixels
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vPixel;
void main() {
    vUv = aCorner;
    vPixel = aCorner * uRect.zw;
    vec2 p = uRect.xy + vPixel;
    gl_Position = vec4(p / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One source, built three ways (see UiRenderer::Variant): the software rasterizer runs every
// branch of a shader for every pixel, so a picture does not pay for the shapes' edges and fills.
// uMode: 0 rectangle, 1 rounded rectangle, 2 ellipse. uFillMethod: the engine's FillMethod order.
const char* kFragment = R"(
in vec2 vUv;
in vec2 vPixel;
uniform vec4 uRect;
uniform vec4 uColor;
uniform int uMode;
uniform float uRadius;
uniform int uFillMethod;
uniform float uFill;
uniform sampler2D uTexture;
out vec4 fragColor;
const float PI = 3.14159265;
float Coverage() {
    vec2 size = uRect.zw;
    if (uMode == 1) {
        vec2 q = abs(vPixel - size * 0.5) - (size * 0.5 - vec2(uRadius));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
        return clamp(0.5 - d, 0.0, 1.0);
    }
    if (uMode == 2) {
        vec2 p = (vUv - 0.5) * 2.0;
        float d = (length(p) - 1.0) * 0.5 * min(size.x, size.y);
        return clamp(0.5 - d, 0.0, 1.0);
    }
    return 1.0;
}
bool InsideFill() {
#if !FILLED
    return true;
#endif
    if (uFillMethod == 0) return vUv.x <= uFill;
    if (uFillMethod == 1) return vUv.y <= uFill;
    if (uFillMethod == 2) return atan(vUv.y, vUv.x) / (0.5 * PI) <= uFill;
    if (uFillMethod == 3) {
        vec2 d = vUv - vec2(0.5, 0.0);
        return (PI - atan(d.y, d.x)) / PI <= uFill;
    }
    if (uFillMethod == 4) {
        vec2 d = vUv - vec2(0.5);
        float a = atan(d.x, d.y);  // clockwise from the top
        if (a < 0.0) a += 2.0 * PI;
        return a / (2.0 * PI) <= uFill;
    }
    return true;
}
void main() {
#if TEXTURED
    vec4 c = uColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
#else
    if (!InsideFill()) discard;
    vec4 c = uColor;
    c.a *= Coverage();
#endif
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

}  // namespace

UiRenderer::~UiRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::Init(std::string& error) {
    // In the order of Variant, since Use indexes the programs by it. The #version line sits here
    // because it has to come before the defines and the shader body.
    static const char* const kDefines[] = {"#version 330 core\n#define TEXTURED 0\n#define FILLED 0\n",
                                           "#version 330 core\n#define TEXTURED 0\n#define FILLED 1\n",
                                           "#version 330 core\n#define TEXTURED 1\n#define FILLED 0\n"};
    for (size_t i = 0; i < programs_.size(); ++i)
        if (!programs_[i].Build(kVertex, (std::string(kDefines[i]) + kFragment).c_str(), error)) return false;
    const float corners[] = {0.f, 0.f, 1.f, 0.f, 1.f, 1.f, 0.f, 0.f, 1.f, 1.f, 0.f, 1.f};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return true;
}

// Uniforms belong to a program, so the screen size is sent again at each switch. Passing None
// would index past the three programs.
ShaderProgram& UiRenderer::Use(Variant variant) {
    ShaderProgram& program = programs_[static_cast<size_t>(variant)];
    if (variant != inUse_) {
        inUse_ = variant;
        program.Use();
        program.Set("uScreen", screen_);
    }
    return program;
}

void UiRenderer::DrawQuad(ShaderProgram& program, const engine::Rect& r) {
    program.Set("uRect", glm::vec4(r.x, r.y, r.width, r.height));
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

void UiRenderer::DrawTextured(GLuint texture, const engine::Rect& r, const glm::vec4& color) {
    ShaderProgram& program = Use(Variant::Textured);
    program.Set("uColor", color);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    program.Set("uTexture", 0);
    DrawQuad(program, r);
}

void UiRenderer::DrawImage(const UiDraw& d) {
    if (d.texture) {
        // A picture the cache has no texture for is skipped, not drawn as a plain shape.
        if (GLuint texture = images_.Get(d.texture)) DrawTextured(texture, d.rect, d.color);
        return;
    }
    ShaderProgram& program = Use(d.filled ? Variant::FilledShape : Variant::Shape);
    program.Set("uColor", d.color);
    program.Set("uMode", static_cast<int>(d.shape));
    // A quarter of the shorter side, at most 24 pixels: 200 x 60 gives 15, 300 x 200 gives 24
    // instead of 50.
    program.Set("uRadius", std::min(24.f, 0.25f * std::min(d.rect.width, d.rect.height)));
    if (d.filled) {
        program.Set("uFillMethod", static_cast<int>(d.fillMethod));
        program.Set("uFill", d.fillAmount);
    }
    DrawQuad(program, d.rect);
}

void UiRenderer::DrawText(const UiDraw& d) {
    const TextTexture* t = texts_.Get(d.text, d.fontSize, static_cast<int>(d.rect.width), static_cast<int>(d.rect.height),
                                      d.alignment);
    if (!t) return;
    const int column = static_cast<int>(d.alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(d.alignment) / 3;     // upper, middle, lower
    engine::Rect r{0.f, 0.f, static_cast<float>(t->width), static_cast<float>(t->height)};
    r.x = column == 0 ? d.rect.x : column == 1 ? d.rect.x + (d.rect.width - r.width) * 0.5f : d.rect.max().x - r.width;
    // y grows upward, so the upper row hangs from max().y: in a rectangle from y 100 to 140, text
    // 20 high starts at 120, 110 or 100.
    r.y = row == 0 ? d.rect.max().y - r.height : row == 1 ? d.rect.y + (d.rect.height - r.height) * 0.5f : d.rect.y;
    // Whole pixels keep the glyphs crisp.
    r.x = std::round(r.x);
    r.y = std::round(r.y);
    DrawTextured(t->texture, r, d.color);
}

void UiRenderer::Draw(const std::vector<UiDraw>& draws, int screenWidth, int screenHeight) {
    // The programs are built in order and Init stops at the first failure, so a valid last one
    // means all three are.
    if (programs_.back().valid()) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha has its own factors so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
        // 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        screen_ = glm::vec2(std::max(screenWidth, 1), std::max(screenHeight, 1));
        // Other drawing may have bound its own program since the last frame and the screen size
        // may differ, so the first widget has to bind and send it afresh.
        inUse_ = Variant::None;
        for (const UiDraw& d : draws) {
            if (d.kind == UiDraw::Kind::Image) DrawImage(d);
            else DrawText(d);
        }
        glDisable(GL_BLEND);
    }
    texts_.EndFrame();
    images_.EndFrame();
}

}  // namespace render
