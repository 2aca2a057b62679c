#pragma once

namespace engine {

// The drawable size in pixels. Front ends set it on resize; tests set what they need.
struct Screen {
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    static int width();
    static int height();
    // Sizes below one pixel are raised to one, so nothing divides by zero.
    static void SetSize(int w, int h);
};

}  // namespace engine
