/*
 * Provides the building blocks for the game's panels. Rect places an object, CaptionText adds the
 * shared text style, and Label and ButtonWidget combine them on new child objects.
 */
#include "content/ui_widget_builder.h"

#include "engine/ui/image.h"

namespace content {

using engine::SceneObject;
using engine::Vector2;

namespace {
constexpr const char* kCaptionName = "Caption";

engine::Text* CaptionText(SceneObject* o, const std::string& text, int fontSize) {
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->color = kPanelText;
    // Lets a tap on a button's caption reach the button beneath it.
    t->raycastTarget = false;
    return t;
}
}  // namespace

engine::Canvas* GameCanvas(SceneObject* o, int sortingOrder) {
    auto* canvas = o->GetComponent<engine::Canvas>();
    // Reuses a canvas the object already has, but overwrites its sorting order and reference
    // resolution.
    if (!canvas) canvas = o->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->referenceResolution = kDesignResolution;
    return canvas;
}

engine::RectTransform* Rect(SceneObject* o, Vector2 anchor, Vector2 size, Vector2 position) {
    auto* rt = o->AddComponent<engine::RectTransform>();
    // With both anchors on one point, sizeDelta is the full size: anchor {0.5, 0.1} on a 540 x 960
    // parent centres the rectangle at 270, 96.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->anchoredPosition = position;
    return rt;
}

engine::Text* Label(SceneObject* parent, const char* name, const std::string& text, Vector2 anchor, Vector2 size,
                    int fontSize) {
    SceneObject* o = SceneObject::Create(name, parent);
    Rect(o, anchor, size);
    return CaptionText(o, text, fontSize);
}

engine::Button* ButtonWidget(SceneObject* parent, const char* name, const std::string& caption, Vector2 anchor,
                             engine::Color color, Vector2 size, int fontSize) {
    SceneObject* o = SceneObject::Create(name, parent);
    Rect(o, anchor, size);
    o->AddComponent<engine::Image>()->color = color;
    auto* button = o->AddComponent<engine::Button>();
    SceneObject* captionObject = SceneObject::Create(kCaptionName, o);
    // The caption covers the whole button, so its text stays centred at any button size.
    captionObject->AddComponent<engine::RectTransform>()->Stretch();
    CaptionText(captionObject, caption, fontSize);
    return button;
}

// Searches by type and not by the name "Caption", so a Text placed ahead of the caption would be
// found instead.
engine::Text* CaptionOf(engine::Button& button) { return button.gameObject().GetComponentInChildren<engine::Text>(true); }

}  // namespace content
