/*
 * Makes the same kinds of widget in the content::widgets namespace, with buttons of one fixed
 * size. Label and ButtonWidget both create a child of the given parent, place it through Rect and
 * return the component that callers work with.
 */
#include "content/ui_widgets.h"

#include "engine/ui/image.h"

namespace content::widgets {

// Adds a new RectTransform rather than looking for one, so it is meant for objects that don't have
// one yet.
engine::RectTransform* Rect(engine::SceneObject* o, engine::Vector2 anchor, engine::Vector2 size,
                            engine::Vector2 position) {
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->anchoredPosition = position;
    return rt;
}

engine::Text* Label(engine::SceneObject* parent, const char* name, const std::string& text, engine::Vector2 anchor,
                    engine::Vector2 size, int fontSize) {
    engine::SceneObject* o = engine::SceneObject::Create(name, parent);
    Rect(o, anchor, size);
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->color = kPanelText;
    // Text ignores taps, so a label laid over a control doesn't block it.
    t->raycastTarget = false;
    return t;
}

engine::Button* ButtonWidget(engine::SceneObject* parent, const char* name, const std::string& caption,
                             engine::Vector2 anchor, engine::Color color) {
    engine::SceneObject* o = engine::SceneObject::Create(name, parent);
    // Size and font are constants here, not parameters: a long caption has to fit 360 by 110
    // pixels at size 40.
    Rect(o, anchor, {360.f, 110.f});
    o->AddComponent<engine::Image>()->color = color;
    auto* button = o->AddComponent<engine::Button>();
    engine::SceneObject* captionObject = engine::SceneObject::Create("Caption", o);
    // The text sits on a stretched child, so it follows the button's rectangle if a caller resizes
    // it later.
    captionObject->AddComponent<engine::RectTransform>()->Stretch();
    auto* text = captionObject->AddComponent<engine::Text>();
    text->text = caption;
    text->fontSize = 40;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = kPanelText;
    text->raycastTarget = false;
    return button;
}

}  // namespace content::widgets
