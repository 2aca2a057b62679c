#pragma once
#include <string>
#include <vector>

#include "render/ui_draw.h"

namespace render {

// Gathers the visible UI widgets of the loaded scenes in the order they stack: canvases by
// sortingOrder, then hierarchy order (later on top), the order pointer routing also uses.
class UiDrawCollector {
public:
    static std::vector<UiDraw> Collect();
    static UiShape ShapeForSprite(const std::string& spriteName);
    // The largest rectangle of the picture's proportions centred in `r`.
    static engine::Rect FitInside(const engine::Rect& r, int width, int height);
    // The overlay draw hooks' lines of this frame, on top of everything, in screen pixels.
    static void AppendOverlayLabels(std::vector<UiDraw>& draws, int screenHeight);
};

}  // namespace render
