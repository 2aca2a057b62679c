/*
 * Picks one of two placements by comparing screen width with height, rewriting anchors, pivot and
 * offset each time, so repeated calls give the same result.
 */
#include "content/wide_screen_anchor.h"

#include "engine/camera/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace content {

void WideScreenAnchor::Apply() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    // A square screen takes the upright branch.
    if (engine::Screen::width() > engine::Screen::height()) {
        rect->anchorMin = rect->anchorMax = {1.f, wideHeight};
        // With the pivot on the widget's right edge, the offset of -24 leaves that margin whatever
        // the widget's width.
        rect->pivot = {1.f, 0.5f};
        rect->anchoredPosition = {-kEdgeMargin, 0.f};
    } else {
        rect->anchorMin = rect->anchorMax = uprightAnchor;
        rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = {};
    }
}

WideScreenAnchor* AnchorForScreenShape(engine::SceneObject* o, engine::Vector2 upright, float wideHeight) {
    auto* anchor = o->AddComponent<WideScreenAnchor>();
    anchor->uprightAnchor = upright;
    anchor->wideHeight = wideHeight;
    // Places the widget with the values just set, without waiting for a late tick.
    anchor->Apply();
    return anchor;
}

}  // namespace content
