#include "render/desktop_window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace render {

namespace {

// SDL falls back to drivers that draw nowhere a person can see; a game window there would run
// unseen forever.
bool VisibleVideoDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0 &&
           std::strcmp(driver, "evdev") != 0;
}

// Starts SDL's video, with X when no Wayland display is named (SDL's try at Wayland just prints
// complaints then).
bool StartVideo() {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!wayland || !*wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

// The game takes no typed text, so the X input method's compose table is left unread: parsing
// the system's thousands of sequences was about 7 % of the time to the first frame. Only where
// no thread can be reading the environment yet (the display check, first in the game), only when
// the player chose no table, and unset after, so nothing started later inherits it.
bool StartVideoWithoutComposeTable() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return StartVideo();  // running already: only counted
    const bool skipCompose = !std::getenv("XCOMPOSEFILE") && setenv("XCOMPOSEFILE", "/dev/null", 0) == 0;
    const bool started = StartVideo();
    if (skipCompose) unsetenv("XCOMPOSEFILE");
    return started;
}

// A yes from DisplayReachable leaves SDL's video started for the window that usually follows:
// starting it again costs the display connection, the input method and the desktop bus once more
// (about a sixth of the time to the first frame). Held at most once; the next Open takes it over.
bool videoHeldByCheck = false;

}  // namespace

DesktopWindow::~DesktopWindow() { Close(); }

bool DesktopWindow::DisplayReachable() {
#ifdef __linux__
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x || !*x) && (!wayland || !*wayland)) return false;
#endif
    if (!StartVideoWithoutComposeTable()) return false;
    const bool any = VisibleVideoDriver() && SDL_GetNumVideoDisplays() > 0;
    if (any && !videoHeldByCheck) videoHeldByCheck = true;
    else SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return any;
}

bool DesktopWindow::Open(const std::string& title, int width, int height, const Options& options,
                         std::string& error) {
    Close();
    if (!StartVideo()) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    videoInitialised_ = true;
    if (videoHeldByCheck) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);  // only the check's count: this window's start keeps it running
        videoHeldByCheck = false;
    }
    if (!VisibleVideoDriver()) {
        error = std::string("no display: only SDL's \"") + SDL_GetCurrentVideoDriver() + "\" video driver is available";
        Close();
        return false;
    }
    // The click that brings the window to the front also counts: a player taps once, not twice.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.hidden ? SDL_WINDOW_HIDDEN : 0);
    auto create = [&](int samples) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (window_ && !context_) {
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
    };
    create(options.samples);
    // A driver without multisampled windows still gets a game, with jagged edges.
    if (!window_ && options.samples > 0) create(0);
    if (!window_) {
        error = std::string("cannot open a window with an OpenGL 3.3 context: ") + SDL_GetError();
        Close();
        return false;
    }
    // The frame loop paces itself to the target frame rate; vsync would fight it.
    SDL_GL_SetSwapInterval(0);
    return true;
}

void DesktopWindow::Close() {
    fullScreen_ = false;
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInitialised_ = false;
}

void DesktopWindow::DrawableSize(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void DesktopWindow::SetSize(int width, int height) {
    if (window_) SDL_SetWindowSize(window_, width, height);
}

void DesktopWindow::SwapBuffers() {
    if (window_) SDL_GL_SwapWindow(window_);
}

bool DesktopWindow::WindowManagerRuns() const {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window_ || !SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    // A window manager owns the WM_Sn selection of its screen (ICCCM).
    Display* display = info.info.x11.display;
    const std::string selection = "WM_S" + std::to_string(DefaultScreen(display));
    return XGetSelectionOwner(display, XInternAtom(display, selection.c_str(), False)) != None;
}

// Without a window manager nobody acts on SDL's full-screen request, yet SDL takes the
// display's size as the window's and draws a frame the window cannot show: the window itself
// then covers the display, borderless.
bool DesktopWindow::CoverDisplay(bool on) {
    SDL_Rect bounds;
    if (on && SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) != 0) return false;
    SDL_SetWindowBordered(window_, on ? SDL_FALSE : SDL_TRUE);
    if (on) {
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
    }
    return true;
}

bool DesktopWindow::SetFullScreen(bool on) {
    if (!window_) return false;
    if (on == fullScreen_) return true;
    if (on) {
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    }
    const bool done = WindowManagerRuns() ? SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0
                                          : CoverDisplay(on);
    if (!done) return false;
    if (!on && windowedWidth_ > 0 && windowedHeight_ > 0) {
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
    fullScreen_ = on;
    return true;
}

unsigned DesktopWindow::windowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

}  // namespace render
