#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "render/gpu_mesh.h"
#include "render/image_texture_cache.h"
#include "render/shader_program.h"
#include "render/text_rasterizer.h"
#include "render/text_texture_cache.h"
#include "render/ui_draw.h"

namespace render {

// Draws UI widgets over the frame: shapes with colour, alpha and fill, and tinted text.
class UiRenderer {
public:
    UiRenderer() : rasterizer_(MakeTextRasterizer()), texts_(*rasterizer_) {}
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    bool Init(std::string& error);
    void Draw(const std::vector<UiDraw>& draws, int screenWidth, int screenHeight);

private:
    // Shapes without a fill, shapes with one, and pictures (texts, images, video frames).
    enum class Variant { Shape, FilledShape, Textured, None };
    ShaderProgram& Use(Variant variant);
    void DrawImage(const UiDraw& d);
    void DrawText(const UiDraw& d);
    void DrawQuad(ShaderProgram& program, const engine::Rect& r);
    void DrawTextured(GLuint texture, const engine::Rect& r, const glm::vec4& color);

    std::array<ShaderProgram, 3> programs_;  // by Variant
    Variant inUse_ = Variant::None;
    glm::vec2 screen_{1.f};
    GLuint vao_ = 0, vbo_ = 0;
    std::unique_ptr<TextRasterizer> rasterizer_;
    TextTextureCache texts_;
    ImageTextureCache images_;
};

}  // namespace render
