#pragma once
#include <memory>
#include <string>

#include <SDL2/SDL.h>

#include "engine/ui/text.h"
#include "render/font_library.h"

namespace render {

// A text laid out in its widget's box: wrapped at the box's width and, when it is still too wide
// or too tall, drawn smaller, down to a share of its size, so that it is never cut off.
class TextFitter {
public:
    static constexpr float kSmallestShare = 0.4f;
    static constexpr int kSmallestPixels = 8;

    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;
    struct Fitted {
        Surface surface;  // white on clear; null without a font
        int pixelSize = 0;
        bool fits = false;  // false: the smallest size tried still overflows the box
    };

    explicit TextFitter(FontLibrary& fonts) : fonts_(fonts) {}
    // A box of zero height only wraps.
    Fitted Fit(const std::string& text, int pixelSize, int boxWidth, int boxHeight, engine::TextAnchor alignment);

private:
    Surface Render(const std::string& text, int pixelSize, int wrapWidth, engine::TextAnchor alignment);

    FontLibrary& fonts_;
};

}  // namespace render
