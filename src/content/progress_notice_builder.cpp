/*
 * Builds the notice as a root with its own canvas, a panel and a caption that fills the panel. The
 * component sits on the root and just the panel is switched off, so the notice stays active while
 * nothing shows.
 */
#include "content/progress_notice_builder.h"

#include "content/ui_widget_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace content {

namespace {
constexpr int kAboveEveryCanvas = 1000;
}

ProgressNotice* BuildProgressNotice() {
    engine::SceneObject* root = engine::SceneObject::Create("ProgressNotice");
    GameCanvas(root, kAboveEveryCanvas);
    root->AddComponent<engine::RectTransform>()->Stretch();

    engine::SceneObject* panel = engine::SceneObject::Create("Panel", root);
    auto* rect = panel->AddComponent<engine::RectTransform>();
    // Above the menu's own line at the very foot of the screen.
    rect->anchorMin = rect->anchorMax = {0.5f, 0.095f};
    // Both anchors meet in one point, so this is the panel's actual size and not an addition to a
    // stretched one.
    rect->sizeDelta = {500.f, 64.f};
    auto* backdrop = panel->AddComponent<engine::Image>();
    backdrop->color = {0.08f, 0.1f, 0.16f, 0.85f};
    // The caption turns this off too; either one left on could catch touches meant for the screen
    // below.
    backdrop->raycastTarget = false;

    engine::SceneObject* caption = engine::SceneObject::Create("Text", panel);
    caption->AddComponent<engine::RectTransform>()->Stretch();
    auto* text = caption->AddComponent<engine::Text>();
    text->fontSize = 20;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = {1.f, 0.93f, 0.75f, 1.f};
    text->raycastTarget = false;

    auto* notice = root->AddComponent<ProgressNotice>();
    notice->panel = panel;
    notice->text = text;
    panel->SetActive(false);
    root->KeepAlive();
    return notice;
}

}  // namespace content
