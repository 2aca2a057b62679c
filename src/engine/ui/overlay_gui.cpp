/*
 * Static calls go through the current engine's OverlayGui service, so labels gather in one list in
 * call order until BeginFrame clears it.
 */
#include "engine/ui/overlay_gui.h"

#include "engine/core/engine.h"

namespace engine {

void OverlayGui::Label(Rect rect, std::string text, int fontSize, Color color, TextAnchor alignment) {
    Engine::Current().Service<OverlayGui>().labels_.push_back({rect, std::move(text), fontSize, color, alignment});
}

const std::vector<OverlayLabel>& OverlayGui::Labels() { return Engine::Current().Service<OverlayGui>().labels_; }

}  // namespace engine
