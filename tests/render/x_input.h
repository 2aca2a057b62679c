#pragma once
#include <string>
#include <vector>

namespace render_testing {

// Real X input through the XTest extension (xdotool), as a player's mouse and keyboard send it.
// Each call returns once the X server has the events; the window still has to read them.
class XInput {
public:
    // False, with the reason, when xdotool is missing (scripts/setup.sh installs it).
    static bool Available(std::string& why);
    // Screen pixels, origin top-left of the X screen.
    static bool MoveTo(int x, int y);
    static bool Press();
    static bool Release();
    // Turns the wheel under the pointer: notches > 0 away from the user (X button 4), else
    // towards (button 5).
    static bool Wheel(int notches);
    // Gives the keyboard to the window (by SDL's X window id), then runs the rest in the same
    // xdotool call, so the window hears them right after the focus change.
    static bool FocusThen(unsigned long xWindow, const std::vector<std::string>& then);
    static bool Key(unsigned long xWindow, const std::string& key);
    // The X window of an SDL window, by SDL's window id; 0 when it is not an X window.
    static unsigned long WindowOf(unsigned sdlWindowId);
    // Where the X server has an SDL window (screen pixels, origin top-left) and how big; false
    // when it is not an X window.
    static bool WindowGeometry(unsigned sdlWindowId, int& x, int& y, int& width, int& height);
    // The root window has the keyboard: no game window is focused.
    static bool FocusNothing();

private:
    static bool Run(const std::vector<std::string>& args);
};

}  // namespace render_testing
