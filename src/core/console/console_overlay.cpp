/*
 * Builds an in-game log console from engine widgets and keeps its text current. Create has Build
 * make the object tree, then subscribes to the engine's log, then hides the panel, so lines are
 * recorded while the console is closed too. The log handler runs on the writing thread and touches
 * record_ alone; widgets change in Refresh, reached from OnTick and the setters. Setters store a
 * choice, mark dirty_ and call Refresh, which draws a snapshot of the record through
 * ConsoleOverlayView.
 */
#include "core/console/console_overlay.h"

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace com::velmor::coreconsole {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using Filter = ConsoleOverlayView::Filter;

constexpr float kRowHeight = 18.f;
constexpr float kHeaderHeight = 44.f;
constexpr int kFontSize = 13;
constexpr Color kPanelColor{0.1f, 0.11f, 0.16f, 0.93f};
constexpr Color kButtonColor{0.22f, 0.24f, 0.3f, 1.f};
constexpr Color kChosenButtonColor{0.2f, 0.45f, 0.85f, 1.f};

// A widget placed from the panel's top-left corner.
engine::RectTransform* TopLeft(SceneObject* o, Vector2 position, Vector2 size) {
    auto* rt = o->AddComponent<engine::RectTransform>();
    // With both anchors on one point, sizeDelta is the widget's full size, and a negative y moves
    // it down from the parent's top edge.
    rt->anchorMin = rt->anchorMax = {0.f, 1.f};
    rt->pivot = {0.f, 1.f};
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

engine::Text* AddText(SceneObject* o, const std::string& text, engine::TextAnchor alignment) {
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = kFontSize;
    t->alignment = alignment;
    // A caption lies over its button, so it must let the click through to the image below.
    t->raycastTarget = false;
    return t;
}

// Returns the image, not the button, because Refresh recolours it to mark the current choice.
engine::Image* AddButton(SceneObject* panel, const std::string& caption, float x, float width,
                         std::function<void()> onClick, engine::Object* owner) {
    SceneObject* b = SceneObject::Create("Button " + caption, panel);
    TopLeft(b, {x, -6.f}, {width, 32.f});
    auto* image = b->AddComponent<engine::Image>();
    b->AddComponent<engine::Button>()->onClick.Add(std::move(onClick), owner);
    SceneObject* text = SceneObject::Create("Caption", b);
    text->AddComponent<engine::RectTransform>()->Stretch();
    AddText(text, caption, engine::TextAnchor::MiddleCenter);
    return image;
}

}  // namespace

ConsoleOverlay* ConsoleOverlay::Create() {
    SceneObject* root = engine::Instantiate(engine::TemplateObject{"Console Overlay", &Build});
    root->KeepAlive();
    auto* overlay = root->GetComponent<ConsoleOverlay>();
    overlay->Attach();
    // Hides the panel but not the root, so OnTick goes on hearing the key that opens the console.
    overlay->SetOpen(false);
    return overlay;
}

void ConsoleOverlay::Build(SceneObject& root) {
    root.name = "Console Overlay";
    root.AddComponent<engine::Canvas>()->sortingOrder = 30000;  // above every panel of the game
    auto* overlay = root.AddComponent<ConsoleOverlay>();

    SceneObject* panel = SceneObject::Create("Panel", &root);
    auto* panelRect = panel->AddComponent<engine::RectTransform>();
    // Anchors from half height to full height with a zero sizeDelta make the panel fill the top
    // half of the canvas at any resolution.
    panelRect->anchorMin = {0.f, 0.5f};
    panelRect->anchorMax = {1.f, 1.f};
    panelRect->sizeDelta = {0.f, 0.f};
    panel->AddComponent<engine::Image>()->color = kPanelColor;  // and it takes the clicks meant for it
    overlay->panel_ = panel;

    // Running left edge of the header. Four filter buttons start at 8, 92, 176 and 260, Stack at
    // 344, and the title gets what is left.
    float x = 8.f;
    for (Filter f : ConsoleOverlayView::kFilters) {
        overlay->filterButtons_.emplace_back(AddButton(panel, ConsoleOverlayView::FilterName(f), x, 78.f,
                                                       [overlay, f] { overlay->SetFilter(f); }, overlay));
        x += 84.f;
    }
    overlay->stackButton_ = AddButton(panel, "Stack", x, 70.f, [overlay] { overlay->SetShowStack(!overlay->showStack_); },
                                      overlay);
    x += 76.f;
    SceneObject* title = SceneObject::Create("Title", panel);
    // After Stack x is 420, so the title starts at 424 and is 108 wide. It ends at 532, level with
    // the right edge of the rows (8 + 524).
    TopLeft(title, {x + 4.f, -6.f}, {540.f - x - 12.f, 32.f});
    overlay->title_ = AddText(title, "", engine::TextAnchor::MiddleRight);

    // Row widgets are made once and reused, so a redraw only changes their text and colour. Row 0
    // sits at -44 and row 21 at -422.
    for (int i = 0; i < kRows; ++i) {
        SceneObject* row = SceneObject::Create("Row " + std::to_string(i), panel);
        TopLeft(row, {8.f, -(kHeaderHeight + static_cast<float>(i) * kRowHeight)}, {524.f, kRowHeight});
        overlay->rows_.emplace_back(AddText(row, "", engine::TextAnchor::MiddleLeft));
    }
}

void ConsoleOverlay::Attach() {
    // Remembered so that OnDestroy unsubscribes from this same log, whichever engine is current by
    // then.
    attachedTo_ = &engine::Engine::Current().log();
    attachedTo_->logMessageReceivedThreaded.Add(
        [this](const std::string& line, const engine::StackTrace& stackTrace, engine::LogType kind) {
            record_.Append(DebugInfo::Now("", line, stackTrace, kind), kCapacity);
        },
        nullptr, this);
}

void ConsoleOverlay::OnDestroy() {
    // The handler captured this, so it has to be gone before the component is.
    if (attachedTo_) attachedTo_->logMessageReceivedThreaded.Remove(nullptr, this);
    attachedTo_ = nullptr;
}

bool ConsoleOverlay::IsOpen() const { return panel_ && panel_->activeSelf(); }

void ConsoleOverlay::SetOpen(bool open) {
    if (!panel_) return;
    panel_->SetActive(open);
    // While the panel is closed Refresh returns early and the mark stays set, so a filter chosen
    // meanwhile is drawn at the next opening.
    dirty_ = true;
    if (open) Refresh();
}

void ConsoleOverlay::SetFilter(Filter filter) {
    filter_ = filter;
    dirty_ = true;
    Refresh();
}

void ConsoleOverlay::SetShowStack(bool show) {
    showStack_ = show;
    dirty_ = true;
    Refresh();
}

void ConsoleOverlay::OnTick() {
    if (engine::Input::GetKeyDown(engine::KeyCode::BackQuote)) SetOpen(!IsOpen());
    if (!IsOpen()) return;
    const engine::KeyCode keys[] = {engine::KeyCode::Alpha1, engine::KeyCode::Alpha2, engine::KeyCode::Alpha3,
                                    engine::KeyCode::Alpha4};
    // Pairs keys and filters by index: Alpha2 picks kFilters[1], Info. Both arrays need the same
    // order, and no more keys than filters.
    for (size_t i = 0; i < std::size(keys); ++i)
        if (engine::Input::GetKeyDown(keys[i])) SetFilter(ConsoleOverlayView::kFilters[i]);
    if (engine::Input::GetKeyDown(engine::KeyCode::S)) SetShowStack(!showStack_);
    Refresh();
}

void ConsoleOverlay::Refresh() {
    // Compares the append count, not the number of lines held, which stops growing once the record
    // is full.
    if (!IsOpen() || (!dirty_ && shownAppended_ == record_.appended())) return;
    // Read before the snapshot. A line arriving in between is then drawn now and causes one spare
    // redraw; in the opposite order it would be counted as shown without being drawn.
    shownAppended_ = record_.appended();
    dirty_ = false;
    const std::vector<DebugInfo> lines = record_.Snapshot();
    const auto rows = showStack_ ? ConsoleOverlayView::StackRows(lines, filter_, kRows, kRowWidth)
                                 : ConsoleOverlayView::Rows(lines, filter_, kRows, kRowWidth);
    // Runs over the widgets, not the new rows, so that leftovers of a longer earlier drawing are
    // blanked.
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (!rows_[i]) continue;
        rows_[i]->text = i < rows.size() ? rows[i].text : "";
        rows_[i]->color = i < rows.size() ? rows[i].color : Color::white();
    }
    // Both views return no rows when no line passes the filter. The first row then reads "No lines
    // yet" for All or "No Error lines yet" for Error.
    if (rows.empty() && !rows_.empty() && rows_[0]) {
        rows_[0]->text = std::string("No ") + (filter_ == Filter::All ? "" : ConsoleOverlayView::FilterName(filter_)) +
                         (filter_ == Filter::All ? "lines" : " lines") + " yet";
        rows_[0]->color = ConsoleOverlayView::ColorOf(engine::LogType::Debug);
    }
    for (size_t i = 0; i < filterButtons_.size(); ++i)
        if (filterButtons_[i])
            filterButtons_[i]->color = ConsoleOverlayView::kFilters[i] == filter_ ? kChosenButtonColor : kButtonColor;
    if (stackButton_) stackButton_->color = showStack_ ? kChosenButtonColor : kButtonColor;
    // Counts the whole snapshot, not just the visible rows: 40 warnings among 300 lines give
    // "40/300 lines" although 22 fit.
    if (title_)
        title_->text = std::to_string(ConsoleOverlayView::CountShown(lines, filter_)) + "/" +
                       std::to_string(lines.size()) + " lines";
}

std::vector<std::string> ConsoleOverlay::ShownRows() const {
    std::vector<std::string> out;
    // Reads the widgets back as Refresh left them, skipping blank ones; the "No lines yet" text
    // counts as a row.
    for (const auto& row : rows_)
        if (row && !row->text.empty()) out.push_back(row->text);
    return out;
}

std::string ConsoleOverlay::Title() const { return title_ ? title_->text : ""; }

}  // namespace com::velmor::coreconsole
