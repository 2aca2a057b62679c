// The two rows of buttons at the foot of the screen, LEVELS and TAP TO START on the menu, UNDO
// and HINT in play: side by side and level with each other, under the board on a phone held
// upright, off the board in the column along the right edge on a screen wider than tall.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/level_map_builder.h"
#include "engine/camera/screen.h"
#include "engine/ui/rect_transform.h"
#include "game_scene_play_fixture.h"

namespace content {
namespace {

struct RowAtSize {
    const char* what;
    int width, height;
};

class BottomRowLayoutTest : public GameScenePlayTest, public ::testing::WithParamInterface<RowAtSize> {
protected:
    static engine::Rect Shown(const char* name) {
        engine::SceneObject* o = engine::SceneObject::Find(name);
        EXPECT_NE(o, nullptr) << name << " is not shown";
        return o ? engine::RectTransform::ScreenRectOf(*o) : engine::Rect{};
    }
    // The screen box of the board's cell centres.
    engine::Rect Board() const {
        Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (int i = 0; i < level.size * level.size; ++i) {
            const Vector2 p = ScreenOf(Cell(i));
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    void ExpectRow(const char* left, const char* right) {
        SCOPED_TRACE(std::string(left) + " | " + right);
        const engine::Rect l = Shown(left), r = Shown(right), board = Board();
        EXPECT_NEAR(l.center().y, r.center().y, 0.5f) << "not level with each other";
        EXPECT_LT(l.max().x, r.x) << "not apart, left to right";
        EXPECT_GE(l.x, 0.f);
        EXPECT_LE(r.max().x, static_cast<float>(GetParam().width));
        if (GetParam().width > GetParam().height) {
            EXPECT_GT(l.x, GetParam().width * 0.5f) << "not in the column along the right edge";
            for (const engine::Rect& button : {l, r})
                EXPECT_TRUE(button.x > board.max().x || button.max().y < board.y) << "over the board";
        } else {
            EXPECT_LT(std::max(l.max().y, r.max().y), board.y) << "not under the board";
            EXPECT_LT(l.center().x, GetParam().width * 0.5f);
            EXPECT_GT(r.center().x, GetParam().width * 0.5f);
        }
    }
};

TEST_P(BottomRowLayoutTest, StandSideBySideOffTheBoard) {
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    RunFrames(2);
    ExpectRow(LevelMapBuilder::kMenuButton, "TapToStartButton");
    EnterGamePlay();
    RunFrames(2);
    ExpectRow("UndoButton", "HintButton");
}

INSTANTIATE_TEST_SUITE_P(Table, BottomRowLayoutTest,
                         ::testing::Values(RowAtSize{"small_phone", 320, 480}, RowAtSize{"phone", 540, 960},
                                           RowAtSize{"tall_phone", 1080, 2340}, RowAtSize{"desktop", 1280, 1000},
                                           RowAtSize{"wide_desktop", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace content
