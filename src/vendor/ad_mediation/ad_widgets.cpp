/*
 * Builds simple UI pieces from engine scene objects. A caller makes a root canvas with Overlay,
 * then hangs boxes, captions and buttons under it by passing a parent to each call. Placement goes
 * through one shared helper that takes anchors as fractions of the parent, so layouts follow the
 * parent's size instead of fixed pixels.
 */
#include "vendor/ad_mediation/ad_widgets.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace vendor::ad_widgets {

using engine::SceneObject;
using engine::Vector2;

namespace {
// The phone screen the ads' font sizes are chosen for; other screens scale them.
constexpr Vector2 kFontReferenceScreen{540.f, 960.f};

engine::RectTransform* Span(SceneObject* o, Vector2 anchorMin, Vector2 anchorMax) {
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    // A zero sizeDelta adds nothing to the anchored area, so the anchors alone set the edges:
    // {0.1, 0.4} to {0.9, 0.6} covers 80% of the parent's width and 20% of its height.
    rect->sizeDelta = {0.f, 0.f};
    return rect;
}
}  // namespace

SceneObject* Overlay(const char* name, int sortingOrder) {
    SceneObject* o = SceneObject::Create(name);
    o->KeepAlive();
    auto* canvas = o->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->referenceResolution = kFontReferenceScreen;
    return o;
}

SceneObject* Box(SceneObject* parent, const char* name, Vector2 anchorMin, Vector2 anchorMax, engine::Color color) {
    SceneObject* o = SceneObject::Create(name, parent);
    Span(o, anchorMin, anchorMax);
    o->AddComponent<engine::Image>()->color = color;
    return o;
}

engine::Text* Caption(SceneObject* parent, const char* name, const std::string& text, Vector2 anchorMin,
                      Vector2 anchorMax, int fontSize) {
    SceneObject* o = SceneObject::Create(name, parent);
    Span(o, anchorMin, anchorMax);
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = engine::TextAnchor::MiddleCenter;
    // ButtonIn stretches a caption over its whole button, so the text must not take the pointer
    // hits meant for the button behind it.
    t->raycastTarget = false;
    return t;
}

engine::Button* ButtonIn(SceneObject* parent, const char* name, const std::string& caption, Vector2 anchorMin,
                         Vector2 anchorMax, engine::Color color, int fontSize) {
    SceneObject* o = Box(parent, name, anchorMin, anchorMax, color);
    auto* button = o->AddComponent<engine::Button>();
    Caption(o, "Caption", caption, {0.f, 0.f}, {1.f, 1.f}, fontSize);
    return button;
}

}  // namespace vendor::ad_widgets
