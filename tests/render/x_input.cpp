/*
 * Turns each input action into one run of the xdotool program and waits for it to end, so true
 * means that the program exited with 0. The window lookups ask SDL and the X server directly
 * instead, and the id they find is what the focus and key calls take. No state is kept between
 * calls.
 */
#include "x_input.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>

extern char** environ;

namespace render_testing {

bool XInput::Run(const std::vector<std::string>& args) {
    // posix_spawnp wants mutable char pointers with a null at the end. They point into strings
    // owned here, and copy is not resized once its pointers are taken, so they stay valid.
    std::vector<char*> argv;
    std::string program = "xdotool";
    argv.push_back(program.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    // A child killed by a signal has no exit code, so WIFEXITED comes first.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool XInput::Available(std::string& why) {
    if (Run({"version"})) return true;
    why = "xdotool is not installed (scripts/setup.sh installs it)";
    return false;
}

bool XInput::MoveTo(int x, int y) { return Run({"mousemove", std::to_string(x), std::to_string(y)}); }
bool XInput::Press() { return Run({"mousedown", "1"}); }
bool XInput::Release() { return Run({"mouseup", "1"}); }
bool XInput::Wheel(int notches) {
    if (notches == 0) return true;
    return Run({"click", "--repeat", std::to_string(notches > 0 ? notches : -notches), "--delay", "10",
                notches > 0 ? "4" : "5"});
}

// xdotool runs chained commands in order: window 42 with key Return becomes "windowfocus 42 key
// Return".
bool XInput::FocusThen(unsigned long xWindow, const std::vector<std::string>& then) {
    std::vector<std::string> args = {"windowfocus", std::to_string(xWindow)};
    args.insert(args.end(), then.begin(), then.end());
    return Run(args);
}

bool XInput::Key(unsigned long xWindow, const std::string& key) { return FocusThen(xWindow, {"key", key}); }

unsigned long XInput::WindowOf(unsigned sdlWindowId) {
    SDL_Window* window = SDL_GetWindowFromID(sdlWindowId);
    SDL_SysWMinfo info;
    // SDL reads the version from the struct to know which layout the caller was built with, so it
    // must be set before the query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}

bool XInput::WindowGeometry(unsigned sdlWindowId, int& x, int& y, int& width, int& height) {
    SDL_Window* window = SDL_GetWindowFromID(sdlWindowId);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, info.info.x11.window, &a)) return false;
    ::Window child;
    // Window attributes are relative to the parent, which may be a window manager's frame, so the
    // window's corner (0, 0) is translated to root coordinates.
    XTranslateCoordinates(display, info.info.x11.window, a.root, 0, 0, &x, &y, &child);
    width = a.width;
    height = a.height;
    return true;
}

bool XInput::FocusNothing() { return Run({"windowfocus", "0"}); }

}  // namespace render_testing
