#include "content/level_map_builder.h"

#include <memory>
#include <string>

#include "content/level_holder_content.h"
#include "content/ui_widget_builder.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "flow/level_map.h"
#include "puzzle/move_log.h"

namespace content {
namespace {

using engine::SceneObject;

constexpr int kSortingOrder = 1040;  // over the game's panels and the menu's banner, under the SDK's
constexpr engine::Color kBackdrop{0.05f, 0.13f, 0.24f};
constexpr engine::Color kBar{0.09f, 0.22f, 0.38f};
constexpr engine::Color kClose{0.32f, 0.38f, 0.48f};
constexpr engine::Color kNotice{1.f, 0.85f, 0.45f};
constexpr engine::Color kNoticeStrip{0.f, 0.f, 0.f, 0.75f};
constexpr const char* kUnnamedChapter = "Levels";
constexpr long long kCreationsPerLevel = 16;  // a level's button makes fewer components than this

engine::Text* Caption(SceneObject* parent, const char* name, const std::string& text) {
    engine::Text* t = Label(parent, name, text, {0.f, 0.f}, {10.f, 10.f}, 20);
    return t;
}

// Levels in a row with the same chapter make one chapter of the map.
std::vector<LevelMapLayout::Chapter> ChaptersOf(const std::vector<engine::Handle<LevelHolderContent>>& levels) {
    std::vector<LevelMapLayout::Chapter> chapters;
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        const std::string& title = levels[i]->level.chapter.empty() ? kUnnamedChapter : levels[i]->level.chapter;
        if (chapters.empty() || chapters.back().title != title) chapters.push_back({title, i, 0});
        ++chapters.back().levelCount;
    }
    return chapters;
}

}  // namespace

void LevelMapBuilder::Build(GameSceneObjects& built) {
    SceneObject* root = built.sceneRoot.get();
    if (!root) return;
    SceneObject* canvasObject = SceneObject::Create(kObjectName, root);
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    auto* map = canvasObject->AddComponent<LevelMap>();
    map->chapters = ChaptersOf(built.levels);
    for (const auto& level : built.levels) map->levelFiles.push_back(puzzle::LevelFileName(level->level));

    SceneObject* panel = SceneObject::Create("MapPanel", canvasObject);
    panel->AddComponent<engine::RectTransform>()->Stretch();
    // Takes every tap the map's buttons do not, so nothing of the menu underneath hears it.
    panel->AddComponent<engine::Image>()->color = kBackdrop;
    map->panel = panel;

    for (int c = 0; c < static_cast<int>(map->chapters.size()); ++c)
        map->chapterTitles.push_back(Caption(panel, "ChapterTitle",
                                             std::to_string(c + 1) + ". " + map->chapters[c].title));
    // A button a level, some 600 objects for the shipped levels: made when the map first opens,
    // in the place among the map's objects (and in creation order) kept for them here.
    SceneObject* levelButtons = SceneObject::Create("MapLevels", panel);
    levelButtons->AddComponent<engine::RectTransform>()->Stretch();
    const engine::Handle<SceneObject> buttonsHolder = levelButtons;
    auto slot = std::make_shared<engine::CreationSlot>(engine::Engine::Current().KeepCreationSlot(kCreationsPerLevel *
                                                                                                   built.levels.size()));
    map->buildLevelWidgets = [buttonsHolder, slot, count = static_cast<int>(built.levels.size())](LevelMap& opened) {
        SceneObject* holder = buttonsHolder.get();
        if (!holder) return;
        engine::Engine::Current().BuildUnder(*holder, *slot, [&] {
            for (int i = 0; i < count; ++i) {
                engine::Button* button = ButtonWidget(holder, ("Level" + std::to_string(i + 1)).c_str(), "", {0.f, 0.f},
                                                      {0.3f, 0.35f, 0.43f}, {10.f, 10.f});
                LevelMap::LevelWidgets w;
                w.object = &button->gameObject();
                w.face = button->gameObject().GetComponent<engine::Image>();
                w.number = CaptionOf(*button);
                w.number->text = std::to_string(i + 1);
                w.stars = Caption(&button->gameObject(), "Stars", "");
                opened.levels.push_back(w);
            }
        });
    };

    // Drawn after the levels, so the levels scroll away under it.
    SceneObject* bar = SceneObject::Create("MapBar", panel);
    Rect(bar, {0.f, 0.f}, {10.f, 10.f});
    map->bar = bar->AddComponent<engine::Image>();
    map->bar->color = kBar;
    map->title = Caption(panel, "MapTitle", "LEVELS");
    map->closeButton = ButtonWidget(panel, "MapCloseButton", "X", {0.f, 0.f}, kClose, {10.f, 10.f});
    SceneObject* strip = SceneObject::Create("MapNotice", panel);
    Rect(strip, {0.f, 0.f}, {10.f, 10.f});
    map->noticeStrip = strip->AddComponent<engine::Image>();
    map->noticeStrip->color = kNoticeStrip;
    map->noticeStrip->raycastTarget = false;
    map->notice = Caption(strip, "MapNoticeText", "");
    map->notice->gameObject().GetComponent<engine::RectTransform>()->Stretch();
    map->notice->color = kNotice;
    panel->SetActive(false);
}

}  // namespace content
