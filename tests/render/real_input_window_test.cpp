// The game in a real window on Xvfb, driven by real X pointer and key events (XTest).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "board/ice_tile_chunk.h"
#include "board/ice_tile_socket.h"
#include "content/level_space.h"
#include "engine/camera/camera.h"
#include "engine/camera/screen.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/scene_components.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "content/level_map_builder.h"
#include "engine/prefs/preference_store.h"
#include "flow/current_level_values.h"
#include "flow/game_management_main.h"
#include "flow/level_map.h"
#include "flow/game_states_control.h"
#include "flow/pause_menu.h"
#include "flow/ui_manage.h"
#include "puzzle/level_file_parser.h"
#include "puzzle/level_geometry.h"
#include "render/desktop_front_end.h"
#include "rescue/bear_position_transition_control.h"
#include "rescue/character_position_transition_control.h"
#include "rescue/player_path_follow_system.h"
#include "rescue_run_stage.h"
#include "support/engine_fixture.h"
#include "support/play_test_level.h"
#include "x_input.h"
#include "xvfb_display.h"
#include "real_input_window_fixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using render_testing::XInput;

// c stands on cell 2 (row 2, column 0); a fills column 2 from row 0 to 2.
const char* const kLevel = testing_support::kPlayTestLevel;

using render_testing::RealInputWindowTest;
using render_testing::Rgb;

// One row of the drag table. The pointer is pressed at the first point of path, led through the
// others in straight legs and released at the last. landsOn is a cell index counted down a column
// first: row + column * size, so on this board of four rows (0, 1) is cell 4 and (1, 1) is cell 5.
struct RealDrag {
    const char* what;
    int width, height;
    std::vector<Vector2> path;  // (row, column) of the board, also outside it
    int landsOn;
};

class RealPointerDragTest : public RealInputWindowTest, public ::testing::WithParamInterface<RealDrag> {};

// Drags c along the row's path with real pointer events, then checks the claimed socket first and
// the resting place second, so a failure tells a wrong choice of cell from a wrong slide into it.
TEST_P(RealPointerDragTest, TheChunkLandsUnderTheReleasedPointer) {
    const RealDrag& d = GetParam();
    // The 540 x 960 rows keep the window as the fixture opened it. The others are resized before
    // Boot, so the scene starts at the size under test.
    if (d.width != 540 || d.height != 960) Resize(d.width, d.height);
    Boot(kLevel);
    StartPlaying();
    IceTileChunk* c = Chunk('c');
    ASSERT_NE(c, nullptr);
    // Row and column steps are measured from real cell positions, so board() can also extrapolate
    // to points off the board, such as row -3, and turn them into screen points through the
    // camera.
    const Vector3 rowStep = Cell(1) - Cell(0), columnStep = Cell(level.size) - Cell(0);
    const auto board = [&](Vector2 at) { return OnScreen(Cell(0) + rowStep * at.x + columnStep * at.y); };

    PointerTo(board(d.path.front()));
    Button(true);
    // Fatal on purpose: if the press picked up nothing, the moves and the release below would say
    // nothing about dragging.
    ASSERT_EQ(c->iceTileChunkStateCurrent, IceTileChunkState::Searching) << "the press did not pick c";
    constexpr int kStepsPerLeg = 8;
    // Each leg is split into eight moves, starting at i = 1 because the pointer already stands on
    // the leg's first point. The leg from row 2 to row -3 thus advances 5 / 8 = 0.625 rows per
    // event, never a whole cell at once.
    for (std::size_t leg = 1; leg < d.path.size(); ++leg)
        for (int i = 1; i <= kStepsPerLeg; ++i)
            PointerTo(board(d.path[leg - 1] + (d.path[leg] - d.path[leg - 1]) * (static_cast<float>(i) / kStepsPerLeg)));
    Frames(40);  // the chunk eases in under the held pointer
    Button(false);
    // Read right after the release, before the chunk has settled: the claim must already be the
    // cell under the pointer. Comparing the whole list also fails when no socket or more than one
    // is claimed.
    std::vector<int> claimed;
    for (const auto& s : c->iceTileSocketsOccupied) claimed.push_back(s->gridIndex);
    EXPECT_EQ(claimed, (std::vector<int>{d.landsOn}));
    // The chunk still has to slide into its cell, so its position is compared only after it
    // reports Stationary, with up to 400 frames to get there.
    ASSERT_TRUE(FramesUntil([&] { return c->iceTileChunkStateCurrent == IceTileChunkState::Stationary; }, 400));
    EXPECT_EQ(c->transform().position(), Cell(d.landsOn));
}

// One column across, then two rows towards row 0. The end (0, 1) gives 0 + 1 * 4 = 4.
const std::vector<Vector2> kThreeCells = {{2, 0}, {2, 1}, {1, 1}, {0, 1}};   // onto 4
// Leaves the board by three rows past row 0 and returns in the same held drag. The end (1, 1)
// gives 1 + 1 * 4 = 5, so a chunk that stuck at the edge it left by would end on 4 instead.
const std::vector<Vector2> kOutAndBack = {{2, 0}, {2, 1}, {-3, 1}, {1, 1}};  // onto 5

// The last argument turns what into the test's name suffix. gtest needs these names to be unique
// and free of spaces and punctuation, hence the underscores.
INSTANTIATE_TEST_SUITE_P(Table, RealPointerDragTest,
                         ::testing::Values(RealDrag{"three_cells_540x960", 540, 960, kThreeCells, 4},
                                           RealDrag{"three_cells_1280x1000", 1280, 1000, kThreeCells, 4},
                                           RealDrag{"out_and_back_540x960", 540, 960, kOutAndBack, 5},
                                           RealDrag{"out_and_back_1280x1000", 1280, 1000, kOutAndBack, 5}),
                         [](const auto& info) { return std::string(info.param.what); });

// SDL can swallow the click that gives a window its focus. A player would then have to click
// twice, so the very first click must already take the game out of its idle menu.
TEST_F(RealInputWindowTest, TheClickThatFocusesTheWindowAlsoPressesTheButton) {
    Boot(kLevel);
    engine::Text* tap = render_testing::ShownTextStartingWith("TAP TO START");
    ASSERT_NE(tap, nullptr);
    // The pointer is put on the button before the focus is taken away, so the later click needs no
    // motion event that could wake the window first.
    PointerTo(tap->screenRect().center());
    ASSERT_TRUE(XInput::FocusNothing());
    // A few frames let the game take in the loss of focus before the click arrives.
    Frames(5);
    // Focus and click arrive together, as when a player clicks into a window in the background.
    ASSERT_TRUE(XInput::FocusThen(XWindow(), {"click", "1"}));
    EXPECT_TRUE(FramesUntil([] { return !InState(&GameStatesControl::menuIdle); }))
        << "the first click on the unfocused window was lost";
}

TEST_F(RealInputWindowTest, MenuShowsTheLevelsNameUnderItsNumber) {
    Boot(kLevel);
    engine::Text* number = render_testing::ShownTextStartingWith("LEVEL 1");
    engine::Text* name = render_testing::ShownTextStartingWith("Play Test");
    ASSERT_NE(number, nullptr);
    ASSERT_NE(name, nullptr) << "no level name on the menu";
    // Screen y grows upwards, so the name's top edge must lie lower than the middle of the number.
    // A small overlap of the two text boxes is allowed.
    EXPECT_LT(name->screenRect().max().y, number->screenRect().center().y) << "the name is not under the number";
    // Glyphs: white pixels inside the name's rectangle, and background between them.
    const engine::Rect r = name->screenRect();
    int white = 0, other = 0;
    // Walks the horizontal middle line of the name, taking every second pixel. Both counts must
    // pass 5: a missing text gives too few white samples, a solid white block too few others.
    for (float x = r.x; x < r.max().x; x += 2.f) {
        const Rgb p = At({x, r.center().y});
        (p.r > 225 && p.g > 225 && p.b > 225 ? white : other)++;
    }
    EXPECT_GT(white, 5) << "the level's name is not drawn";
    EXPECT_GT(other, 5);
}

// Follows the pause panel through a whole round: Escape opens it and stops time, it shades and
// shields the board, and RESUME restores everything. The sea's colour is taken before the pause,
// as the reference for the shading check.
TEST_F(RealInputWindowTest, EscapeOpensThePausePanelThatStopsTheGameAndResumeClosesIt) {
    Boot(kLevel);
    StartPlaying();
    const Vector2 water{12.f, engine::Screen::height() * 0.5f};  // open sea beside the board
    const Rgb before = At(water);
    ASSERT_TRUE(XInput::Key(XWindow(), "Escape"));
    ASSERT_TRUE(FramesUntil([] { return PauseMenu::instance && PauseMenu::instance->paused(); })) << "Escape did nothing";
    // Two more frames, so that the pixels read below come from a picture with the panel in it.
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    const engine::Rect resume = RectOf("ResumeButton");
    // A rectangle without width would make the colour sample below meaningless, so the test ends
    // here in that case.
    ASSERT_GT(resume.width, 0.f);
    const Rgb button = At({resume.x + 6.f, resume.center().y});  // beside the caption
    // Green must lead red by more than 60, which a white or grey pixel fails however bright it is.
    EXPECT_TRUE(button.g > 140 && button.g > button.r + 60) << "no green RESUME button: " << button.r << "," << button.g;
    const Rgb shaded = At(water);
    // Compared with the same point before the pause: a blue of 200 there has to fall below 100.
    EXPECT_LT(shaded.b, before.b / 2) << "the board is not shaded under the panel";

    // A tap on the panel reaches the panel, not the board beneath.
    ClickAt(OnScreen(Chunk('c')->transform().position()));
    // In the drag test a press on c turns it to Searching. Here it has to keep its resting state.
    EXPECT_EQ(Chunk('c')->iceTileChunkStateCurrent, IceTileChunkState::Stationary);

    ClickAt(resume.center());
    EXPECT_TRUE(FramesUntil([] { return !PauseMenu::instance->paused(); })) << "RESUME did not close the panel";
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(Shown("PausePanel"));
}

// The test's Xvfb has no window manager, which no full-screen request reaches: the window itself
// must cover the display, and come back, with the game drawing at the size the X server gives it.
TEST_F(RealInputWindowTest, F11OnABareXServerCoversTheDisplayAndF11AgainGivesTheWindowBackDrawn) {
    Boot(kLevel);
    SDL_Rect display;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    const XGeometry before = RealGeometry();
    // Compares the size the engine draws at with the size the X server reports. Either one alone
    // could be right while the picture is stretched or cut off.
    const auto drawnAtRealSize = [&] {
        const XGeometry now = RealGeometry();
        return engine::Screen::width() == now.width && engine::Screen::height() == now.height;
    };
    ASSERT_TRUE(XInput::Key(XWindow(), "F11"));
    // The switch takes several frames, so all conditions are polled until they hold together in
    // one frame: the full-screen flag, the window's size and the drawing size.
    EXPECT_TRUE(FramesUntil([&] {
        const XGeometry now = RealGeometry();
        return engine::Screen::fullScreen() && now.width == display.w && now.height == display.h && drawnAtRealSize();
    })) << "F11 left the window at " << RealGeometry().width << " x " << RealGeometry().height << ", drawn at "
        << engine::Screen::width() << " x " << engine::Screen::height();
    ASSERT_TRUE(XInput::Key(XWindow(), "F11"));
    // The way back must restore the position as well as the size, both compared with the geometry
    // saved before the first F11.
    EXPECT_TRUE(FramesUntil([&] {
        const XGeometry now = RealGeometry();
        return !engine::Screen::fullScreen() && now.width == before.width && now.height == before.height &&
               now.x == before.x && now.y == before.y && drawnAtRealSize();
    })) << "back from full screen the window is " << RealGeometry().width << " x " << RealGeometry().height
        << ", drawn at " << engine::Screen::width() << " x " << engine::Screen::height();
}

TEST_F(RealInputWindowTest, TheSuccessPanelsLeaveTheBoatAndTheBearVisible) {
    std::vector<puzzle::LevelData> levels = render_testing::PlayedLevels();
    // The chunks are moved before the scene is installed, because the scene is built from this
    // list. With the path already open, one path search is enough to start the run.
    ASSERT_TRUE(render_testing::MoveChunksToTheSolution(levels.front()));
    render_testing::InstallGameScene(engine(), levels);
    ASSERT_TRUE(render_testing::StartRescueRun([this](int n) { Frames(n); }));
    auto bears = engine::ActiveComponentsInScenes<BearPositionTransitionControl>();
    auto rowers = engine::ActiveComponentsInScenes<CharacterPositionTransitionControl>();
    auto boats = engine::ActiveComponentsInScenes<PlayerPathFollowSystem>();
    ASSERT_FALSE(bears.empty() || rowers.empty() || boats.empty());
    engine::SceneObject* bear = bears.front()->charObj.get();
    engine::SceneObject* rower = rowers.front()->charObj.get();
    engine::SceneObject* boat = boats.front()->playerHolder.get();
    ASSERT_TRUE(bear && rower && boat);
    // The bear's back, lit from above: it stands on its legs with its body well off the ground.
    const auto top = [](engine::SceneObject* o) { return OnScreen(o->transform().position() + Vector3{0.f, 0.45f, 0.f}); };

    // Whatever result panel is up, its banner and buttons keep off the figures.
    const auto expectClear = [&](const char* when, std::initializer_list<engine::SceneObject*> figures) {
        for (const char* panelPart : {"SuccessBanner", "NextLevelButton", "RetryButton"}) {
            const engine::Rect r = RectOf(panelPart);
            // A part without width counts as not being up and is skipped, so one list serves each
            // stage of the result panels.
            if (r.width == 0.f) continue;
            for (engine::SceneObject* figure : figures) {
                const engine::Rect f = ScreenBoundsOf(*figure);
                // Two rectangles overlap only if they do so on both axes. The comparisons are
                // strict, so a button ending at x = 100 beside a figure starting at x = 100 is
                // still clear.
                const bool overlap = f.x < r.max().x && r.x < f.max().x && f.y < r.max().y && r.y < f.max().y;
                EXPECT_FALSE(overlap) << panelPart << " covers " << figure->name << " " << when;
            }
        }
    };
    ASSERT_TRUE(FramesUntil([] { return Shown("SuccessBanner"); }, 1200)) << "no success banner";
    expectClear("as the bear boards", {bear, boat});
    ASSERT_TRUE(FramesUntil([] { return Shown("NextLevelButton"); }, 1800)) << "no NEXT LEVEL button";
    // Within 0.3 units of its dancing spot a figure counts as arrived. A missing model or spot
    // gives false, so the wait goes on instead of reading through null.
    const auto ashore = [](const auto& figure) {
        const engine::SceneObject* model = figure.charObj.get();
        const engine::SceneObject* spot = figure.dancingGroundPosition.get();
        return model && spot && (model->transform().position() - spot->transform().position()).magnitude() < 0.3f;
    };
    ASSERT_TRUE(FramesUntil([&] { return ashore(*bears.front()) && ashore(*rowers.front()); }, 1800))
        << "the figures never reached the shore";
    Frames(10);
    // Checked again because expectClear skips parts that are not shown: with the panel gone it
    // would pass without comparing anything.
    ASSERT_TRUE(Shown("NextLevelButton"));
    expectClear("on the shore", {bear, rower});
    // The bear's white fur is on the screen, not a panel's colour.
    const Rgb fur = At(top(bear));
    EXPECT_TRUE(fur.r > 170 && fur.g > 170 && fur.b > 170) << "no bear where it stands: " << fur.r << "," << fur.g << ","
                                                          << fur.b;
}

}  // namespace

namespace {

// The level map with the mouse, as a player uses it: the menu's LEVELS button opens it; a
// locked level is refused and play does not start; the wheel and a drag scroll it, and a drag
// that ends over a level does not start that level; a won level starts at once.
TEST_F(RealInputWindowTest, TheLevelMapRefusesALockedLevelScrollsAndStartsAWonOne) {
    std::vector<puzzle::LevelData> levels;
    // Sixty copies of the one test level, each under its own name, make the map longer than the
    // window. Integer division puts fifteen in a chapter: 0 to 14 in Chapter 1, 15 to 29 in
    // Chapter 2, 45 to 59 in Chapter 4.
    for (int i = 0; i < 60; ++i) {
        puzzle::LevelParseResult parsed = puzzle::LevelFileParser::Parse(kLevel, "map" + std::to_string(i) + ".level");
        ASSERT_TRUE(parsed.ok());
        parsed.level->chapter = "Chapter " + std::to_string(i / 15 + 1);
        levels.push_back(*parsed.level);
    }
    // On the second level: the first was won, the third is locked.
    engine::PreferenceStore::SetInt("levelIndexDisplayed", 1);
    // Installing the scene boots the game, so the saved progress has to be written before this
    // call.
    render_testing::InstallGameScene(engine(), levels);
    Frames(30);
    // Looks the instance up anew at each use, since the map may not exist yet at first and may be
    // gone again once play starts.
    const auto map = [] { return LevelMap::instance.get(); };
    ASSERT_TRUE(Shown(content::LevelMapBuilder::kMenuButton));
    ClickAt(RectOf(content::LevelMapBuilder::kMenuButton).center());
    ASSERT_TRUE(FramesUntil([&] { return map() && map()->isOpen(); })) << "LEVELS did not open the map";
    // Indices count from 0 while the buttons' names count from 1: index 1 is the button Level2,
    // and Level3 is the first locked one.
    EXPECT_EQ(map()->NextToPlay(), 1);

    ClickAt(RectOf("Level3").center());
    Frames(5);
    EXPECT_TRUE(map()->isOpen()) << "a locked level closed the map";
    EXPECT_EQ(GameManagementMain::instance->levelIndexDisplayed, 1) << "a locked level was started";
    EXPECT_NE(render_testing::ShownTextStartingWith("Win level 2 to open level 3"), nullptr);

    // Up and back down, let go over the open level it was pressed on: a scroll, not a tap.
    const Vector2 onLevel2 = RectOf("Level2").center();
    ASSERT_GT(onLevel2.y, 0.f) << "the second level is off the screen";
    PointerTo(onLevel2);
    Button(true);
    // The pointer goes up 80 pixels in steps of 20 and returns the same way to where it was
    // pressed.
    for (int i = 1; i <= 4; ++i) PointerTo(onLevel2 + Vector2{0.f, 20.f * i});
    for (int i = 3; i >= 0; --i) PointerTo(onLevel2 + Vector2{0.f, 20.f * i});
    // If the list had not come back with the pointer, the release would fall on something else and
    // prove nothing about taps and drags.
    ASSERT_EQ(RectOf("Level2").center(), onLevel2) << "the level is not back under the pointer";
    Button(false);
    Frames(5);
    EXPECT_TRUE(map()->isOpen()) << "the drag's release started a level";
    EXPECT_EQ(GameManagementMain::instance->levelIndexDisplayed, 1);

    const Vector2 middle{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.45f};
    PointerTo(middle);
    ASSERT_TRUE(XInput::Wheel(-1));
    EXPECT_TRUE(FramesUntil([&] { return map()->scroll() > 0.f; })) << "the wheel did not scroll the map";
    // Kept as the baseline, so the drag has to add to what the wheel already scrolled.
    const float afterWheel = map()->scroll();

    Button(true);
    // The pointer still rests at the middle; from there the held button pulls the list up by 8 *
    // 20 = 160 pixels.
    for (int i = 1; i <= 8; ++i) PointerTo(middle + Vector2{0.f, 20.f * i});
    Button(false);
    EXPECT_GT(map()->scroll(), afterWheel) << "dragging up did not show the levels further down";

    // Many more notches than were scrolled down. The scroll has to end at exactly 0, so it must
    // stop at the top and not run past it.
    ASSERT_TRUE(XInput::Wheel(30));
    EXPECT_TRUE(FramesUntil([&] { return map()->scroll() == 0.f; })) << "the wheel did not bring the top back";
    // The button's rectangle is looked up only now, after the scrolling, because it moves with the
    // list.
    ClickAt(RectOf("Level1").center());
    EXPECT_TRUE(FramesUntil([&] {
        return InState(&GameStatesControl::gamePlay) && GameManagementMain::instance &&
               GameManagementMain::instance->levelIndex == 0;
    })) << "the won first level did not start";
    EXPECT_FALSE(map() && map()->isOpen());
}

}  // namespace
