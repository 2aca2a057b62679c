#pragma once
#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"

// Where everything of the level map lies in a window of a given size, in screen pixels (origin
// bottom-left) at a given scroll: a title bar across the top, then each chapter's title and its
// levels in rows under it. Sized from the window alone, so a 320 x 480 phone and a 1920 x 1080
// monitor both get buttons a finger can hit and the same number of them on a row.
class LevelMapLayout {
public:
    static constexpr int kColumns = 5;

    struct Chapter {
        std::string title;
        int firstLevel = 0;
        int levelCount = 0;
    };

    LevelMapLayout(int width, int height, std::vector<Chapter> chapters);

    const std::vector<Chapter>& chapters() const { return chapters_; }
    engine::Rect Bar() const;
    engine::Rect CloseButton() const;
    engine::Rect Notice() const;  // a line at the foot of the screen
    // At scroll 0 the first chapter's title sits under the bar; a larger scroll moves it up.
    engine::Rect ChapterTitle(int chapter, float scroll) const;
    engine::Rect Level(int levelIndex, float scroll) const;
    // Whether a rectangle shows between the bar and the foot of the screen.
    bool InView(const engine::Rect& r) const;

    float MaxScroll() const;
    // The scroll that puts the level in the middle of the view, within the scroll's range.
    float ScrollToShow(int levelIndex) const;
    float Clamp(float scroll) const;

    float cell() const { return cell_; }
    int titleFontSize() const;
    int levelFontSize() const;

private:
    // Top of a chapter's title below the top of the content.
    float ChapterTop(int chapter) const;
    float ContentHeight() const;
    float ViewTop(float scroll) const { return static_cast<float>(height_) - barHeight_ + scroll; }

    int width_, height_;
    std::vector<Chapter> chapters_;
    float barHeight_, cell_, left_, titleHeight_;
};
