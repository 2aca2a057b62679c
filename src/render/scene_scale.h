#pragma once

namespace render {

// How large the 3D scene is drawn for a frame of a given size. On a phone's native resolution
// the software rasterizer (and a phone's GPU) pays for every pixel of every pass, while a
// low-poly scene drawn at fewer pixels and stretched with filtering looks the same at arm's
// length; the UI is drawn over it at full size and stays sharp. Frames up to `kFullSizePixels`
// keep the scene at full size, larger ones draw it at that many pixels.
struct SceneSize {
    int width = 0, height = 0;
    bool Scaled(int frameWidth, int frameHeight) const { return width != frameWidth || height != frameHeight; }

    static constexpr long kFullSizePixels = 540L * 960L;
    // `scale` > 0 forces that scale (1: always full size); 0 chooses by the pixel budget.
    static SceneSize For(int frameWidth, int frameHeight, float scale = 0.f);
};

}  // namespace render
