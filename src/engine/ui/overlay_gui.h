#pragma once
#include <string>
#include <vector>

#include "engine/core/engine_service.h"
#include "engine/math/color.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

// A line of text an overlay draw hook asked for this frame. The rectangle is in screen pixels
// from the top-left corner, y down, as overlay code lays its lines out.
struct OverlayLabel {
    Rect rect;
    std::string text;
    int fontSize = 14;
    Color color;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

// Immediate-mode drawing for overlay draw hooks: what they ask for in a frame is shown over
// that frame's scene and UI, and forgotten when the next frame begins.
class OverlayGui : public EngineService {
public:
    static void Label(Rect rect, std::string text, int fontSize, Color color,
                      TextAnchor alignment = TextAnchor::UpperLeft);
    static const std::vector<OverlayLabel>& Labels();

    void BeginFrame() override { labels_.clear(); }

private:
    std::vector<OverlayLabel> labels_;
};

}  // namespace engine
