#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/level_map_layout.h"
#include "flow/level_records.h"

// The map of the levels, opened from the menu: every chapter with its levels, each level's
// stars, the next level to play, and the levels after it locked until the one before is won.
// A tap on a level the player may play starts it; a tap on a locked one is refused with a
// note. The map scrolls by dragging (finger or mouse) and by the mouse wheel, and lays itself
// out again whenever the window changes size.
class LevelMap : public engine::Component {
public:
    static engine::Handle<LevelMap> instance;
    static constexpr float kWheelStep = 0.6f;     // of a cell per notch
    static constexpr float kDragSlop = 12.f;      // pixels a press moves before it scrolls
    static constexpr float kNoticeSeconds = 2.f;

    struct LevelWidgets {
        engine::Handle<engine::SceneObject> object;
        engine::Handle<engine::Image> face;
        engine::Handle<engine::Text> number;
        engine::Handle<engine::Text> stars;
    };

    // Set by the recipe.
    std::vector<LevelMapLayout::Chapter> chapters;
    std::vector<std::string> levelFiles;  // each level's file name (puzzle::LevelFileName)
    engine::Handle<engine::SceneObject> panel;  // shown while the map is open
    engine::Handle<engine::Image> bar;
    engine::Handle<engine::Text> title;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Image> noticeStrip;  // behind the note, which fills it
    engine::Handle<engine::Text> notice;
    std::vector<engine::Handle<engine::Text>> chapterTitles;
    std::vector<LevelWidgets> levels;
    // Makes `levels` when the map first opens, if it has none yet.
    std::function<void(LevelMap&)> buildLevelWidgets;

    void Open();
    void Close();
    bool isOpen() const { return panel && panel->activeSelf(); }
    // What a tap on the level's button does.
    void TapLevel(int levelIndex);
    float scroll() const { return scroll_; }
    LevelRecords records() const { return LevelRecords(levelFiles); }
    // The level the map marks as the next to play.
    int NextToPlay() const;

    void OnCreate() override;
    void OnStart() override;
    void OnTick() override;

private:
    // A tap on the button of a level not wired yet starts that level.
    void WireLevelButtons();
    void RecordWin();
    void Scroll(float by);
    void Refresh();  // states of the buttons from the records
    void Place();    // every widget where the layout puts it now
    void ShowNotice(const std::string& text);
    int Displayed() const;

    size_t wiredLevels_ = 0;
    std::optional<LevelMapLayout> layout_;
    int laidOutWidth_ = 0, laidOutHeight_ = 0;
    float scroll_ = 0.f;
    bool pressed_ = false, dragging_ = false;
    engine::Vector2 pressedAt_, lastPointer_;
    float noticeLeft_ = 0.f;
};
