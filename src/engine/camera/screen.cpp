/*
 * Keeps the screen size and the full-screen wish in file-level variables, shared by every caller
 * in the process, and registers a reset that puts them back to their defaults.
 */
#include "engine/camera/screen.h"

#include "engine/core/statics.h"

namespace engine {
namespace {
int screenWidth = Screen::kDefaultWidth;
int screenHeight = Screen::kDefaultHeight;
bool screenFull = false;
}  // namespace

ENGINE_STATIC_RESET({
    screenWidth = Screen::kDefaultWidth;
    screenHeight = Screen::kDefaultHeight;
    screenFull = false;
});

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }

void Screen::SetSize(int w, int h) {
    screenWidth = w < 1 ? 1 : w;
    screenHeight = h < 1 ? 1 : h;
}


bool Screen::fullScreen() { return screenFull; }
void Screen::SetFullScreen(bool on) { screenFull = on; }

}  // namespace engine
