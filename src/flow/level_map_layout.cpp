/*
 * Turns a window size and a chapter list into pixel rectangles for the level map. The constructor
 * fixes the sizes; the other methods combine them with a scroll value the caller keeps, so nothing
 * here changes after construction. ChapterTop measures downwards from the top of the content, and
 * ViewTop turns that into screen coordinates, where y grows upwards.
 */
#include "flow/level_map_layout.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kButtonShare = 0.84f;  // of a cell; the rest is the gap between buttons
}

LevelMapLayout::LevelMapLayout(int width, int height, std::vector<Chapter> chapters)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), chapters_(std::move(chapters)) {
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    barHeight_ = std::clamp(h * 0.1f, 48.f, 140.f);
    // In a wide window the rows keep a portrait phone's proportions in the middle.
    const float rowWidth = std::min(w * 0.92f, h * 0.62f);
    // A 320 x 480 window gives a row of 294.4 and cells of about 58.9; 1920 x 1080 gives 669.6 and
    // about 133.9.
    cell_ = rowWidth / kColumns;
    left_ = (w - rowWidth) * 0.5f;
    titleHeight_ = cell_ * 0.6f;
}

float LevelMapLayout::ChapterTop(int chapter) const {
    float top = cell_ * 0.15f;
    // A partly filled row takes a full cell of height: 12 levels in 5 columns need 3 rows. Passing
    // the number of chapters, as ContentHeight does, gives the end of the last one.
    for (int c = 0; c < chapter && c < static_cast<int>(chapters_.size()); ++c)
        top += titleHeight_ + cell_ * std::ceil(chapters_[c].levelCount / static_cast<float>(kColumns));
    return top;
}

float LevelMapLayout::ContentHeight() const { return ChapterTop(static_cast<int>(chapters_.size())) + cell_ * 0.3f; }

engine::Rect LevelMapLayout::Bar() const {
    return {0.f, static_cast<float>(height_) - barHeight_, static_cast<float>(width_), barHeight_};
}

engine::Rect LevelMapLayout::CloseButton() const {
    const engine::Rect bar = Bar();
    const float side = barHeight_ * 0.8f, gap = barHeight_ * 0.1f;
    return {bar.x + bar.width - side - gap, bar.y + gap, side, side};
}

engine::Rect LevelMapLayout::Notice() const {
    const float h = std::max(cell_ * 0.6f, 36.f);
    return {0.f, h * 0.4f, static_cast<float>(width_), h};
}

engine::Rect LevelMapLayout::ChapterTitle(int chapter, float scroll) const {
    const float top = ViewTop(scroll) - ChapterTop(chapter);
    return {left_, top - titleHeight_, cell_ * kColumns, titleHeight_};
}

engine::Rect LevelMapLayout::Level(int levelIndex, float scroll) const {
    for (int c = 0; c < static_cast<int>(chapters_.size()); ++c) {
        const Chapter& ch = chapters_[c];
        if (levelIndex < ch.firstLevel || levelIndex >= ch.firstLevel + ch.levelCount) continue;
        // Index 7 in a chapter that starts at 0 lands in row 1, column 2.
        const int at = levelIndex - ch.firstLevel, row = at / kColumns, column = at % kColumns;
        const float top = ViewTop(scroll) - ChapterTop(c) - titleHeight_ - row * cell_;
        const float side = cell_ * kButtonShare, inset = (cell_ - side) * 0.5f;
        return {left_ + column * cell_ + inset, top - cell_ + inset, side, side};
    }
    return {};
}

bool LevelMapLayout::InView(const engine::Rect& r) const {
    // A partly covered rectangle counts as showing; one that only touches an edge does not.
    return r.y < static_cast<float>(height_) - barHeight_ && r.y + r.height > 0.f;
}

float LevelMapLayout::MaxScroll() const {
    // Content shorter than the view gives 0, which keeps Clamp's upper bound from falling below
    // its lower one.
    return std::max(0.f, ContentHeight() - (static_cast<float>(height_) - barHeight_));
}

float LevelMapLayout::Clamp(float scroll) const { return std::clamp(scroll, 0.f, MaxScroll()); }

float LevelMapLayout::ScrollToShow(int levelIndex) const {
    const engine::Rect at = Level(levelIndex, 0.f);
    const float viewMiddle = (static_cast<float>(height_) - barHeight_) * 0.5f;
    // Scroll adds directly to y, so the distance from the button's centre to the middle is the
    // scroll needed: middle 216 and centre -84 give 300 before clamping.
    return Clamp(viewMiddle - at.center().y);
}

int LevelMapLayout::titleFontSize() const { return std::max(14, static_cast<int>(barHeight_ * 0.42f)); }
int LevelMapLayout::levelFontSize() const { return std::max(12, static_cast<int>(cell_ * 0.32f)); }
