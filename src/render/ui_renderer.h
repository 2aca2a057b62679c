#pragma once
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
    void DrawImage(const UiDraw& d);
    void DrawText(const UiDraw& d);
    void DrawQuad(const engine::Rect& r);
    void DrawTextured(GLuint texture, const engine::Rect& r, const glm::vec4& color);

    ShaderProgram program_;
    GLuint vao_ = 0, vbo_ = 0;
    std::unique_ptr<TextRasterizer> rasterizer_;
    TextTextureCache texts_;
    ImageTextureCache images_;
};

}  // namespace render
