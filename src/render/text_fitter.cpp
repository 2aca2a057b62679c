#include "render/text_fitter.h"

#include <algorithm>

namespace render {

TextFitter::Fitted TextFitter::Fit(const std::string& text, int pixelSize, int boxWidth, int boxHeight,
                                   engine::TextAnchor alignment) {
    const int smallest = std::min(pixelSize, std::max(kSmallestPixels, static_cast<int>(pixelSize * kSmallestShare)));
    Fitted out;
    if (text.empty()) return out;
    for (int size = pixelSize;; ) {
        out.image = rasterizer_.Rasterize(text, size, std::max(boxWidth, 0), alignment);
        out.pixelSize = size;
        if (out.image.empty()) return out;
        out.fits = (boxWidth <= 0 || out.image.width <= boxWidth) && (boxHeight <= 0 || out.image.height <= boxHeight);
        if (out.fits || size <= smallest) return out;
        // About a tenth smaller each step: few renders, and the size lands close to the largest that fits.
        size = std::max(smallest, std::min(size - 1, size * 9 / 10));
    }
}

}  // namespace render
