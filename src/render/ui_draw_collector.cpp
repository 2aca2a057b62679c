/*
 * Turns the active graphics of the scenes into a flat list of draws, lowest canvas order first.
 * Collect leaves out what would not show, resolves colour, rectangle and picture or text for the
 * rest, then sorts. AppendOverlayLabels adds to the end of the list it is given, so it belongs
 * after Collect for the labels to come last.
 */
#include "render/ui_draw_collector.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/physics/scene_components.h"
#include "engine/ui/canvas.h"
#include "engine/ui/overlay_gui.h"
#include "engine/ui/selectable.h"

namespace render {

// Looks for the words anywhere in the name, ignoring case: "Knob_Big" gives an ellipse. A name
// with none of them gives a rounded rectangle, and no name a plain one.
UiShape UiDrawCollector::ShapeForSprite(const std::string& spriteName) {
    if (spriteName.empty()) return UiShape::Rectangle;
    std::string lower(spriteName);
    // Taken as unsigned char because tolower is undefined for negative values, which bytes beyond
    // ASCII can be.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* round : {"circle", "knob", "dot", "ball", "round"})
        if (lower.find(round) != std::string::npos) return UiShape::Ellipse;
    return UiShape::RoundedRectangle;
}

// The smaller of the two scales makes both sides fit, and the spare room is split evenly. A 200 by
// 100 picture in a 100 by 100 box is scaled by 0.5 to 100 by 50 and moved up by 25. Width and
// height must not be zero, which Collect checks before calling.
engine::Rect UiDrawCollector::FitInside(const engine::Rect& r, int width, int height) {
    const float scale = std::min(r.width / static_cast<float>(width), r.height / static_cast<float>(height));
    const float w = width * scale, h = height * scale;
    return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

std::vector<UiDraw> UiDrawCollector::Collect() {
    struct Entry {
        int order;
        UiDraw draw;
    };
    std::vector<Entry> entries;
    for (engine::Graphic* g : engine::ActiveComponentsInScenes<engine::Graphic>()) {
        const engine::Canvas* canvas = engine::Canvas::Of(g->gameObject());
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        UiDraw d;
        // A plain pointer that keeps nothing alive, so it is good only as long as the widget
        // exists.
        d.source = g;
        d.rect = g->screenRect();
        if (d.rect.width <= 0.f || d.rect.height <= 0.f) continue;
        d.color = {g->color.r, g->color.g, g->color.b, g->effectiveAlpha()};
        // A control that cannot be used looks faded, as players expect.
        if (const auto* s = g->gameObject().GetComponent<engine::Selectable>(); s && !s->IsInteractable()) {
            d.color = {d.color.r * 0.78f, d.color.g * 0.78f, d.color.b * 0.78f, d.color.a * 0.5f};
        }
        // Tested after the fading above, so the alpha is the final one.
        if (d.color.a <= 0.f) continue;
        if (auto* image = dynamic_cast<engine::Image*>(g)) {
            d.kind = UiDraw::Kind::Image;
            d.shape = ShapeForSprite(image->spriteName);
            d.filled = image->filled;
            d.fillMethod = image->fillMethod;
            d.fillAmount = image->clampedFillAmount();
            // A texture without a size is passed over, and the shape chosen from the sprite name
            // is drawn instead.
            if (image->texture && image->texture->width > 0 && image->texture->height > 0) {
                d.texture = image->texture;
                if (image->preserveAspect) d.rect = FitInside(d.rect, image->texture->width, image->texture->height);
            }
            if (d.filled && d.fillAmount <= 0.f) continue;
        } else if (auto* text = dynamic_cast<engine::Text*>(g)) {
            if (text->text.empty() || text->fontSize <= 0) continue;
            d.kind = UiDraw::Kind::Text;
            d.text = text->text;
            // Font sizes grow with the canvas: 14 at a scale of 1.5 gives 21. The floor of 1 keeps
            // a tiny scale from rounding the size to 0.
            d.fontSize = std::max(1, static_cast<int>(std::lround(text->fontSize * canvas->scaleFactor())));
            d.alignment = text->alignment;
        } else {
            continue;
        }
        entries.push_back({canvas->sortingOrder, std::move(d)});
    }
    // Must be stable: widgets of equal order keep the sequence they were found in, which decides
    // what overlaps what.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    std::vector<UiDraw> out;
    out.reserve(entries.size());
    for (auto& e : entries) out.push_back(std::move(e.draw));
    return out;
}

// Flips each label to the bottom-left origin: on a screen 600 high, one at y 10 and 20 high lands
// at 570. Unlike in Collect, font sizes are taken unscaled.
void UiDrawCollector::AppendOverlayLabels(std::vector<UiDraw>& draws, int screenHeight) {
    for (const engine::OverlayLabel& label : engine::OverlayGui::Labels()) {
        UiDraw d;
        d.kind = UiDraw::Kind::Text;
        // Overlay lines are laid out from the top down; the UI is drawn from the bottom up.
        d.rect = {label.rect.x, static_cast<float>(screenHeight) - label.rect.y - label.rect.height, label.rect.width,
                  label.rect.height};
        d.color = {label.color.r, label.color.g, label.color.b, label.color.a};
        d.text = label.text;
        d.fontSize = label.fontSize;
        d.alignment = label.alignment;
        draws.push_back(std::move(d));
    }
}

}  // namespace render
