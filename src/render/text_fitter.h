#pragma once
#include <string>

#include "engine/ui/text.h"
#include "render/rgba_image.h"
#include "render/text_rasterizer.h"

namespace render {

// A text laid out in its widget's box: wrapped at the box's width and, when it is still too wide
// or too tall, drawn smaller, down to a share of its size, so that it is never cut off.
class TextFitter {
public:
    static constexpr float kSmallestShare = 0.4f;
    static constexpr int kSmallestPixels = 8;

    struct Fitted {
        RgbaImage image;  // white on clear; empty without a font
        int pixelSize = 0;
        bool fits = false;  // false: the smallest size tried still overflows the box
    };

    explicit TextFitter(TextRasterizer& rasterizer) : rasterizer_(rasterizer) {}
    // A box of zero height only wraps.
    Fitted Fit(const std::string& text, int pixelSize, int boxWidth, int boxHeight, engine::TextAnchor alignment);

private:
    TextRasterizer& rasterizer_;
};

}  // namespace render
