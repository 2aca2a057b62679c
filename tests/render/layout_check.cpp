/*
 * Checks one frame's UI draws for layout faults and returns each as a readable sentence, so an
 * empty result means none was found. A first pass over the draws, in list order, drops those that
 * don't count and keeps the rest; a full-window backdrop discards what was kept before it. The
 * kept draws are then tested singly against the window and their text box, and in pairs for
 * overlap. Scene ancestry decides which overlaps are intended.
 */
#include "layout_check.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace render_testing {

namespace {
constexpr float kSlack = 0.5f;          // pixels of rounding
constexpr float kModalBackdrop = 0.3f;  // alpha from which a backdrop puts what lies under it out of play

bool FillsWindow(const engine::Rect& r, int width, int height) {
    return r.x <= kSlack && r.y <= kSlack && r.max().x >= width - kSlack && r.max().y >= height - kSlack;
}

// The extents go negative when the rectangles are apart, so both must be tested. Spans 0..100 and
// 99.5..200 share 0.5 pixels and don't count.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.max().x, b.max().x) - std::max(a.x, b.x);
    const float h = std::min(a.max().y, b.max().y) - std::max(a.y, b.y);
    return w > 1.f && h > 1.f;
}

// An object counts as within itself, so two draws from one object are never reported as
// overlapping.
bool IsWithin(const engine::SceneObject* o, const engine::SceneObject* ancestor) {
    for (; o; o = o->parentObject())
        if (o == ancestor) return true;
    return false;
}

// A widget and the parts drawn on it (a button and its caption, a card and its texts).
bool PartOfOneAnother(const render::UiDraw& a, const render::UiDraw& b) {
    // A draw without a source has no ancestry to compare, so its overlaps are reported.
    if (!a.source || !b.source) return false;
    const engine::SceneObject* x = &a.source->gameObject();
    const engine::SceneObject* y = &b.source->gameObject();
    return IsWithin(x, y) || IsWithin(y, x);
}

// The tutorial hand points at the board and the buttons: lying over them is its job.
bool IsPointer(const render::UiDraw& d) {
    for (const engine::SceneObject* o = d.source ? &d.source->gameObject() : nullptr; o; o = o->parentObject())
        if (o->name == "TutorialHand") return true;
    return false;
}

const engine::Canvas* CanvasOf(const render::UiDraw& d) {
    return d.source ? engine::Canvas::Of(d.source->gameObject()) : nullptr;
}
}  // namespace

std::string WidgetName(const render::UiDraw& draw) {
    if (!draw.source) return "(overlay)";
    std::string name;
    for (const engine::SceneObject* o = &draw.source->gameObject(); o; o = o->parentObject())
        name = o->name + (name.empty() ? "" : "/" + name);
    return draw.kind == render::UiDraw::Kind::Text ? name + " \"" + draw.text + "\"" : name;
}

std::vector<std::string> LayoutFaults(const std::vector<render::UiDraw>& draws, int width, int height,
                                      render::TextFitter& fitter) {
    std::vector<std::string> faults;
    std::vector<const render::UiDraw*> shown;
    const render::UiDraw* backdrop = nullptr;
    for (const render::UiDraw& d : draws) {
        // Tested before the backdrop, so one faded to 0.05 or less hides nothing.
        if (d.color.a <= 0.05f || IsPointer(d)) continue;
        if (d.kind == render::UiDraw::Kind::Image && FillsWindow(d.rect, width, height)) {
            // Full-window images that are textured or fainter skip this branch, and are left out
            // of the later checks too.
            if (d.color.a >= kModalBackdrop && !d.texture) {
                shown.clear();
                backdrop = &d;
            }
            continue;
        }
        // Only draws listed after the backdrop get here with it set. The draw is still kept for
        // the checks below.
        if (backdrop && CanvasOf(d) != CanvasOf(*backdrop))
            faults.push_back(WidgetName(d) + " is drawn over the full-window " + WidgetName(*backdrop));
        shown.push_back(&d);
    }
    for (const render::UiDraw* d : shown) {
        const engine::Rect& r = d->rect;
        if (r.x < -kSlack || r.y < -kSlack || r.max().x > width + kSlack || r.max().y > height + kSlack)
            faults.push_back(WidgetName(*d) + " leaves the " + std::to_string(width) + "x" + std::to_string(height) +
                             " window");
        // The casts drop fractions, so a box 120.9 wide is tested as 120.
        if (d->kind == render::UiDraw::Kind::Text &&
            !fitter.Fit(d->text, d->fontSize, static_cast<int>(r.width), static_cast<int>(r.height), d->alignment).fits)
            faults.push_back(WidgetName(*d) + " does not fit its " + std::to_string(static_cast<int>(r.width)) + "x" +
                             std::to_string(static_cast<int>(r.height)) + " box");
    }
    // Starting at i + 1 visits each pair once and never pairs a draw with itself.
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (Overlap(shown[i]->rect, shown[j]->rect) && !PartOfOneAnother(*shown[i], *shown[j]))
                faults.push_back(WidgetName(*shown[i]) + " and " + WidgetName(*shown[j]) + " overlap");
    return faults;
}

}  // namespace render_testing
