#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// Pixels a widget can show, top row first, 4 bytes (RGBA) a pixel. `version` goes up with
// every change so a renderer uploads only what changed.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    long long version = 0;

    // Red, green, blue and alpha at (x, y) from the top left; all 0 outside the picture.
    struct Pixel {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
    };
    Pixel At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {};
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

}  // namespace engine
