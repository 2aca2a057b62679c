#pragma once
#include <string>
#include <vector>

#include "render/text_fitter.h"
#include "render/ui_draw.h"

namespace render_testing {

// What is wrong with a frame's UI as the player would see it, one line a fault, from the widgets
// drawn (in draw order) and their own rectangles:
// - a widget (other than one that fills the window) leaves the window;
// - a text does not fit its box even at the smallest size the renderer draws it;
// - two widgets overlap where neither is part of the other;
// - something is drawn over a full-window backdrop (a modal panel, a full-screen ad) that is not
//   part of that screen.
// What lies under such a backdrop is hidden, and left out; so is the tutorial hand, a pointer.
std::vector<std::string> LayoutFaults(const std::vector<render::UiDraw>& draws, int width, int height,
                                      render::TextFitter& fitter);

// The name path of the widget drawn, for messages.
std::string WidgetName(const render::UiDraw& draw);

}  // namespace render_testing
