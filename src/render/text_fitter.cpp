#include "render/text_fitter.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace render {

namespace {
int WrapAlignFor(engine::TextAnchor a) {
    using A = engine::TextAnchor;
    switch (a) {
        case A::UpperCenter: case A::MiddleCenter: case A::LowerCenter: return TTF_WRAPPED_ALIGN_CENTER;
        case A::UpperRight: case A::MiddleRight: case A::LowerRight: return TTF_WRAPPED_ALIGN_RIGHT;
        default: return TTF_WRAPPED_ALIGN_LEFT;
    }
}
}  // namespace

TextFitter::Surface TextFitter::Render(const std::string& text, int pixelSize, int wrapWidth,
                                       engine::TextAnchor alignment) {
    TTF_Font* font = fonts_.At(pixelSize);
    if (!font || text.empty()) return nullptr;
    TTF_SetFontWrappedAlign(font, WrapAlignFor(alignment));
    return Surface(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                  std::max(wrapWidth, 0)));
}

TextFitter::Fitted TextFitter::Fit(const std::string& text, int pixelSize, int boxWidth, int boxHeight,
                                   engine::TextAnchor alignment) {
    const int smallest = std::min(pixelSize, std::max(kSmallestPixels, static_cast<int>(pixelSize * kSmallestShare)));
    Fitted out;
    for (int size = pixelSize;; ) {
        out.surface = Render(text, size, boxWidth, alignment);
        out.pixelSize = size;
        if (!out.surface) return out;
        out.fits = (boxWidth <= 0 || out.surface->w <= boxWidth) && (boxHeight <= 0 || out.surface->h <= boxHeight);
        if (out.fits || size <= smallest) return out;
        // About a tenth smaller each step: few renders, and the size lands close to the largest that fits.
        size = std::max(smallest, std::min(size - 1, size * 9 / 10));
    }
}

}  // namespace render
