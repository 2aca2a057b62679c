/*
 * Works out a widget's pixel rectangle on demand by climbing the parents. screenRect asks
 * ScreenRectOf for the parent's rectangle, which calls screenRect on the next RectTransform up,
 * until a Canvas or a root without one yields the whole screen. Nothing is cached, so each call
 * repeats the climb.
 */
#include "engine/ui/rect_transform.h"

#include "engine/camera/screen.h"
#include "engine/ui/canvas.h"

namespace engine {

void RectTransform::Stretch() {
    anchorMin = {0.f, 0.f};
    anchorMax = {1.f, 1.f};
    sizeDelta = {};
    anchoredPosition = {};
}

Rect RectTransform::ScreenRect() {
    return {0.f, 0.f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect RectTransform::ScreenRectOf(const SceneObject& object) {
    if (object.GetComponent<Canvas>()) return ScreenRect();
    if (auto* rt = object.GetComponent<RectTransform>()) return rt->screenRect();
    if (const SceneObject* parent = object.parentObject()) return ScreenRectOf(*parent);
    return ScreenRect();
}

Rect RectTransform::screenRect() const {
    const SceneObject& self = gameObject();
    if (self.GetComponent<Canvas>()) return ScreenRect();
    const Rect parent = self.parentObject() ? ScreenRectOf(*self.parentObject()) : ScreenRect();
    const Vector2 refMin{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
    const Vector2 refMax{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
    const Vector3 local = transform().localPosition();
    const Vector3 scale = transform().localScale();
    // Only sizeDelta and anchoredPosition take the canvas scale; the anchors already follow the
    // parent's pixels, and the local position is added unscaled.
    const float k = Canvas::ScaleOf(self);
    const Vector2 size{(refMax.x - refMin.x + sizeDelta.x * k) * scale.x, (refMax.y - refMin.y + sizeDelta.y * k) * scale.y};
    const Vector2 pivotAt{refMin.x + (refMax.x - refMin.x) * pivot.x + anchoredPosition.x * k + local.x,
                          refMin.y + (refMax.y - refMin.y) * pivot.y + anchoredPosition.y * k + local.y};
    // With a parent 200 wide at x 0, anchors and pivot at 0.5, sizeDelta 100, no offsets and both
    // scales 1, the pivot lands at 100 and the left edge at 50.
    Rect r{pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
    // A negative scale mirrors the widget; keep the rectangle well-formed.
    if (r.width < 0.f) { r.x += r.width; r.width = -r.width; }
    if (r.height < 0.f) { r.y += r.height; r.height = -r.height; }
    return r;
}

}  // namespace engine
