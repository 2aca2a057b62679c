/*
 * Renders text to an RGBA image with SDL_ttf. The font for the pixel size comes from a FontLibrary
 * kept by the rasterizer, the text is drawn in white and wrapped, and the surface is converted and
 * copied out. A missing font, empty text or an SDL failure gives a default RgbaImage.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstring>

#include "render/font_library.h"
#include "render/text_rasterizer.h"

namespace render {

namespace {

int WrapAlignFor(engine::TextAnchor a) {
    using A = engine::TextAnchor;
    // Only the horizontal part of the anchor matters here.
    switch (a) {
        case A::UpperCenter: case A::MiddleCenter: case A::LowerCenter: return TTF_WRAPPED_ALIGN_CENTER;
        case A::UpperRight: case A::MiddleRight: case A::LowerRight: return TTF_WRAPPED_ALIGN_RIGHT;
        default: return TTF_WRAPPED_ALIGN_LEFT;
    }
}

class SdlTtfTextRasterizer : public TextRasterizer {
public:
    RgbaImage Rasterize(const std::string& text, int pixelSize, int wrapWidth, engine::TextAnchor alignment) override {
        TTF_Font* font = fonts_.At(pixelSize);
        if (!font || text.empty()) return {};
        // Alignment is a setting of the font, not of the render call, so it is set afresh for each
        // text.
        TTF_SetFontWrappedAlign(font, WrapAlignFor(alignment));
        // A wrap width of 0 breaks lines only at newlines.
        SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                               wrapWidth > 0 ? wrapWidth : 0);
        if (!rendered) return {};
        // Byte order R, G, B, A in memory, as GL_RGBA reads it.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(rendered);
        if (!rgba) return {};
        RgbaImage image(rgba->w, rgba->h);
        // Copied row by row because a surface's pitch may be larger than its width times 4.
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(image.At(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                        static_cast<size_t>(rgba->w) * 4);
        SDL_FreeSurface(rgba);
        return image;
    }

private:
    FontLibrary fonts_;
};

}  // namespace

std::unique_ptr<TextRasterizer> MakeTextRasterizer() { return std::make_unique<SdlTtfTextRasterizer>(); }

}  // namespace render
