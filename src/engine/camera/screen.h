#pragma once

namespace engine {

// The drawable size in pixels and the full-screen wish. Front ends set the size on resize;
// tests set what they need.
struct Screen {
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    static int width();
    static int height();
    // Sizes below one pixel are raised to one, so nothing divides by zero.
    static void SetSize(int w, int h);
    // What the game wants; a front end with a window follows it and reports what it got.
    static bool fullScreen();
    static void SetFullScreen(bool on);
};

}  // namespace engine
