#pragma once
#include <memory>
#include <string>

#include "engine/ui/text.h"
#include "render/rgba_image.h"

namespace render {

// Turns a UTF-8 text into white pixels on clear, lines broken at spaces to fit `wrapWidth`
// (0: only at line breaks) and aligned within the block as `alignment` says. One per platform.
class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    // Empty when there is no font or the text draws nothing.
    virtual RgbaImage Rasterize(const std::string& text, int pixelSize, int wrapWidth, engine::TextAnchor alignment) = 0;
};

// The platform's rasterizer, on the UI font.
std::unique_ptr<TextRasterizer> MakeTextRasterizer();

}  // namespace render
