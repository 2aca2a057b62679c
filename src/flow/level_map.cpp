/*
 * Runs the level-select panel. Open builds missing widgets once, lays them out for the current
 * window, scrolls to the next level and fills in their states; OnTick then handles resizing, the
 * notice's countdown and scrolling. Place works from layout_ and scroll_, so each change of either
 * is followed by a call to it. Wins reach the store through RecordWin, and Refresh reads them back
 * when the map opens. TapLevel hands a permitted level to GameManagementMain and
 * UiButtonsFunctions.
 */
#include "flow/level_map.h"

#include <cmath>

#include "engine/camera/screen.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "flow/game_management_main.h"
#include "flow/level_result_evaluation_system.h"
#include "flow/ui_buttons_functions.h"

using engine::Vector2;

engine::Handle<LevelMap> LevelMap::instance;
ENGINE_STATIC_RESET({ LevelMap::instance = nullptr; });

namespace {

constexpr engine::Color kWon{0.16f, 0.55f, 0.78f};
constexpr engine::Color kNext{0.95f, 0.72f, 0.16f};
constexpr engine::Color kLocked{0.30f, 0.35f, 0.43f};
constexpr engine::Color kText{1.f, 1.f, 1.f};
constexpr engine::Color kLockedText{0.62f, 0.66f, 0.72f};

void PlaceAt(engine::SceneObject& o, const engine::Rect& r) {
    auto* rect = o.GetComponent<engine::RectTransform>();
    if (!rect) return;
    // Anchors and pivot all sit at the parent's bottom-left corner, so the layout's pixel
    // rectangle can be used directly: anchoredPosition is its corner and sizeDelta its full size.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.f, 0.f};
    rect->anchoredPosition = {r.x, r.y};
    rect->sizeDelta = {r.width, r.height};
}

std::string StarsText(int stars) {
    std::string out;
    for (int i = 0; i < 3; ++i) out += i < stars ? "\xE2\x98\x85" : "\xE2\x98\x86";  // filled, hollow
    return out;
}

}  // namespace

void LevelMap::OnCreate() { instance = this; }

void LevelMap::OnStart() {
    records().MarkPassed(Displayed());
    if (LevelResultEvaluationSystem* result = LevelResultEvaluationSystem::instance.get())
        result->actionLevelSuccess.Add(this, &LevelMap::RecordWin);
    if (closeButton) closeButton->onClick.Add(this, &LevelMap::Close);
    WireLevelButtons();
    if (noticeStrip) noticeStrip->gameObject().SetActive(false);
}

int LevelMap::Displayed() const {
    const GameManagementMain* management = GameManagementMain::instance.get();
    return management ? management->levelIndexDisplayed : 0;
}

int LevelMap::NextToPlay() const { return records().NextToPlay(Displayed()); }

void LevelMap::RecordWin() {
    const GameManagementMain* management = GameManagementMain::instance.get();
    if (!management) return;
    records().RecordWin(management->levelIndex);
}

void LevelMap::WireLevelButtons() {
    // wiredLevels_ carries over between calls, so each button gets one listener although both
    // OnStart and Open call this. With no levels at start, the call from Open begins at 0 and
    // covers those just built.
    for (; wiredLevels_ < levels.size(); ++wiredLevels_)
        if (auto* button = levels[wiredLevels_].object ? levels[wiredLevels_].object->GetComponent<engine::Button>() : nullptr)
            button->onClick.Add([this, i = static_cast<int>(wiredLevels_)] { TapLevel(i); });
}

void LevelMap::Open() {
    if (!panel) return;
    if (levels.empty() && buildLevelWidgets) {
        // The builder is moved out and cleared before it runs, so it runs at most once, even if it
        // adds no levels or opens the map itself.
        std::function<void(LevelMap&)> build = std::move(buildLevelWidgets);
        buildLevelWidgets = nullptr;
        build(*this);
        WireLevelButtons();
    }
    panel->SetActive(true);
    layout_.emplace(engine::Screen::width(), engine::Screen::height(), chapters);
    laidOutWidth_ = engine::Screen::width();
    laidOutHeight_ = engine::Screen::height();
    scroll_ = layout_->ScrollToShow(NextToPlay());
    // A press cut short by Close would otherwise still count, since OnTick does nothing while the
    // map is closed.
    pressed_ = dragging_ = false;
    Refresh();
    Place();
}

void LevelMap::Close() {
    if (panel) panel->SetActive(false);
    if (noticeStrip) noticeStrip->gameObject().SetActive(false);
}

void LevelMap::TapLevel(int levelIndex) {
    if (dragging_ || !isOpen()) return;  // the press was the start of a scroll
    const LevelRecords r = records();
    if (!r.Unlocked(levelIndex)) {
        // levelIndex counts from 0 and shown numbers from 1, so the index is also the shown number
        // of the level before: index 4 gives "Win level 4 to open level 5".
        ShowNotice("Win level " + std::to_string(levelIndex) + " to open level " + std::to_string(levelIndex + 1));
        engine::Log::Info("Level map: level " + std::to_string(levelIndex + 1) + " is locked");
        return;
    }
    GameManagementMain* management = GameManagementMain::instance.get();
    UiButtonsFunctions* buttons = UiButtonsFunctions::instance.get();
    if (!management || !buttons) {
        engine::Log::Error("Level map: no GameManagementMain or UiButtonsFunctions in the scene; no level started");
        return;
    }
    // Past the last level the counter keeps its round, so the shown number keeps growing.
    const int round = r.count() > 0 ? management->levelIndexDisplayed / r.count() : 0;
    // With 10 levels and the counter at 23, round is 2, so tapping index 4 sets the counter to 24.
    // This comes before ButtonRetry, which is given no level of its own.
    management->LevelUpdateTo(round * r.count() + levelIndex);
    management->SetAutoGameStartInGameAndPreference();
    Close();
    buttons->ButtonRetry();
}

void LevelMap::ShowNotice(const std::string& text) {
    if (!notice || !noticeStrip) return;
    notice->text = text;
    noticeStrip->gameObject().SetActive(true);
    noticeLeft_ = kNoticeSeconds;
}

void LevelMap::Scroll(float by) {
    if (!layout_ || by == 0.f) return;
    const float to = layout_->Clamp(scroll_ + by);
    // At either end of the range the clamped value stays the same, and placing every widget again
    // is skipped.
    if (to == scroll_) return;
    scroll_ = to;
    Place();
}

void LevelMap::Refresh() {
    const LevelRecords r = records();
    const int next = NextToPlay();
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        const LevelWidgets& w = levels[i];
        const LevelRecords::Record record = r.Of(i);
        const bool unlocked = r.Unlocked(i);
        // The next level's colour goes before the won colour, so once all levels are won the one
        // the counter plays still stands out.
        if (w.face) w.face->color = i == next ? kNext : record.won ? kWon : kLocked;
        if (w.number) w.number->color = unlocked ? kText : kLockedText;
        if (w.stars) {
            // A win with stars shows them, one with only a move count shows that, and one with
            // neither, such as a win stored by MarkPassed, leaves the text empty and its object
            // hidden.
            w.stars->text = record.won ? (record.stars > 0 ? StarsText(record.stars)
                                                           : record.bestMoves > 0 ? std::to_string(record.bestMoves) + " moves" : "")
                                       : "";
            w.stars->gameObject().SetActive(!w.stars->text.empty());
        }
    }
}

void LevelMap::Place() {
    if (!layout_) return;
    const LevelMapLayout& l = *layout_;
    if (bar) PlaceAt(bar->gameObject(), l.Bar());
    if (title) {
        PlaceAt(title->gameObject(), l.Bar());
        title->fontSize = l.titleFontSize();
    }
    if (closeButton) {
        PlaceAt(closeButton->gameObject(), l.CloseButton());
        if (auto* caption = closeButton->gameObject().GetComponentInChildren<engine::Text>(true))
            caption->fontSize = l.titleFontSize();
    }
    if (noticeStrip) PlaceAt(noticeStrip->gameObject(), l.Notice());
    if (notice) notice->fontSize = l.levelFontSize();
    for (int c = 0; c < static_cast<int>(chapterTitles.size()); ++c) {
        engine::Text* t = chapterTitles[c].get();
        if (!t) continue;
        const engine::Rect r = l.ChapterTitle(c, scroll_);
        t->gameObject().SetActive(l.InView(r));
        PlaceAt(t->gameObject(), r);
        t->fontSize = l.levelFontSize();
    }
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        const LevelWidgets& w = levels[i];
        if (!w.object) continue;
        const engine::Rect r = l.Level(i, scroll_);
        w.object->SetActive(l.InView(r));
        PlaceAt(*w.object, r);
        if (w.number) {
            // These rectangles are measured from the button's own corner. In a button 100 high the
            // number spans 30 to 100 and the stars 4 to 38.
            PlaceAt(w.number->gameObject(), {0.f, r.height * 0.3f, r.width, r.height * 0.7f});
            w.number->fontSize = l.levelFontSize();
        }
        if (w.stars) {
            PlaceAt(w.stars->gameObject(), {0.f, r.height * 0.04f, r.width, r.height * 0.34f});
            w.stars->fontSize = std::max(10, l.levelFontSize() * 5 / 8);
        }
    }
}

void LevelMap::OnTick() {
    if (!isOpen()) return;
    const int width = engine::Screen::width(), height = engine::Screen::height();
    // After this block layout_ holds a value, which the wheel step below relies on. The scroll is
    // clamped again because the new size can have a shorter range.
    if (!layout_ || width != laidOutWidth_ || height != laidOutHeight_) {
        layout_.emplace(width, height, chapters);
        laidOutWidth_ = width;
        laidOutHeight_ = height;
        scroll_ = layout_->Clamp(scroll_);
        Place();
    }
    // The strip is hidden only in the tick where the countdown reaches zero. Unscaled time keeps
    // it running when the game's time scale is 0.
    if (noticeLeft_ > 0.f && (noticeLeft_ -= engine::Time::unscaledDeltaTime()) <= 0.f && noticeStrip)
        noticeStrip->gameObject().SetActive(false);

    // A wheel turned away from the player shows the levels above.
    Scroll(-engine::Input::mouseScrollDelta().y * kWheelStep * layout_->cell());
    const engine::Vector3 p3 = engine::Input::mousePosition();
    const Vector2 pointer{p3.x, p3.y};
    if (engine::Input::GetMouseButtonDown(0)) {
        pressed_ = true;
        dragging_ = false;
        pressedAt_ = lastPointer_ = pointer;
    }
    if (pressed_ && (engine::Input::GetMouseButton(0) || engine::Input::GetMouseButtonUp(0))) {
        // dragging_ stays set until the release even if the pointer comes back within the slop, so
        // TapLevel refuses the click that ends a scroll.
        if (!dragging_ && (pointer - pressedAt_).magnitude() > kDragSlop) dragging_ = true;
        // Content follows the finger: a drag upwards shows the levels further down.
        if (dragging_) Scroll(pointer.y - lastPointer_.y);
        // Updated before a drag begins too, so the first scroll step is one tick's movement and
        // not the whole distance since the press.
        lastPointer_ = pointer;
    }
    // The release's click went out before this tick; a new press starts afresh.
    if (engine::Input::GetMouseButtonUp(0)) pressed_ = dragging_ = false;
}
