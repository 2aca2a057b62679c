#pragma once
#include <string>

struct SDL_Window;

namespace render {

// The game's SDL window with its OpenGL 3.3 core context. Owns SDL's video subsystem while open.
class DesktopWindow {
public:
    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    struct Options {
        int samples = 0;      // multisampled back buffer; falls back to none if refused
        bool hidden = false;  // for drawing pictures nobody needs to watch
    };
    // False with `error` set when no display, window or GL 3.3 context could be had.
    bool Open(const std::string& title, int width, int height, std::string& error) {
        return Open(title, width, height, Options{}, error);
    }
    bool Open(const std::string& title, int width, int height, const Options& options, std::string& error);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // Size in pixels of what GL draws into (differs from the window size on high-DPI screens).
    void DrawableSize(int& width, int& height) const;
    void SwapBuffers();
    // Asks for a new size; the size change comes back as a window event.
    void SetSize(int width, int height);
    unsigned windowId() const;
    // Desktop full screen at the display's own resolution; false when the desktop refused.
    // Back from it, the window takes its earlier place and size again.
    bool SetFullScreen(bool on);

    // True when SDL can reach a display here, without opening a window; its start of SDL video is
    // kept for the next Open. Call it before starting threads: while SDL's video starts, it sets
    // an environment variable.
    static bool DisplayReachable();

private:
    // Whether a window manager runs to carry out full-screen requests (always, off X11).
    bool WindowManagerRuns() const;
    bool CoverDisplay(bool on);

    SDL_Window* window_ = nullptr;
    bool fullScreen_ = false;
    int windowedX_ = 0, windowedY_ = 0, windowedWidth_ = 0, windowedHeight_ = 0;
    void* context_ = nullptr;
    bool videoInitialised_ = false;
};

}  // namespace render
