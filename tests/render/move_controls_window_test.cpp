// UNDO, HINT and the score on the result panel, in a real window with real X pointer input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "board/highlight_block_system.h"
#include "board/ice_tile_socket.h"
#include "board/level_board_model.h"
#include "flow/level_stars_presenter.h"
#include "flow/move_hint_presenter.h"
#include "real_input_window_fixture.h"
#include "png_test_reader.h"
#include "render/png_writer.h"
#include "support/command_run.h"
#include "support/temp_folder.h"
#include "support/play_test_level.h"

namespace {

using render_testing::RealInputWindowTest;
using render_testing::Rgb;
using engine::Vector2;
using engine::Vector3;

// The play-test level: b (cell 11) off the lane's end links S (0) and D (15); c (2) moves
// freely beside the rock at 3.
class MoveControlsWindowTest : public RealInputWindowTest {
protected:
    void SetUp() override {
        RealInputWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Boot(testing_support::kPlayTestLevel);
        StartPlaying();
    }
    // Drags with the pointer held from the chunk's cell to another, as a player does.
    void DragCell(int from, int to) {
        PointerTo(OnScreen(Cell(from)));
        Button(true);
        constexpr int kSteps = 10;
        for (int i = 1; i <= kSteps; ++i)
            PointerTo(OnScreen(Cell(from) + (Cell(to) - Cell(from)) * (static_cast<float>(i) / kSteps)));
        Frames(40);  // the chunk eases in under the held pointer
        Button(false);
        ASSERT_TRUE(FramesUntil([] { return AllAtRest(); }, 400));
    }
    static bool AllAtRest() {
        for (const auto& chunk : CurrentLevelValues::instance->icetileChunks)
            if (chunk->iceTileChunkStateCurrent != IceTileChunkState::Stationary) return false;
        return true;
    }
    std::vector<int> Claimed(char letter) const {
        std::vector<int> out;
        for (const auto& s : Chunk(letter)->iceTileSocketsOccupied) out.push_back(s->gridIndex);
        return out;
    }
    // BEAR_KEEP_SCREENSHOTS=folder keeps what the player saw, to look at.
    void Keep(const std::string& name) {
        const char* folder = std::getenv("BEAR_KEEP_SCREENSHOTS");
        if (!folder) return;
        std::string error;
        EXPECT_TRUE(render::PngWriter::Write((std::filesystem::path(folder) / (name + ".png")).string(),
                                             frontEnd.Capture(), error))
            << error;
    }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
    }
    LevelBoardModel& Model() const { return *LevelBoardModel::instance; }
};

TEST_F(MoveControlsWindowTest, AClickOnUndoGlidesTheLastMovedChunkBackToItsCells) {
    DragCell(2, 4);
    ASSERT_EQ(Claimed('c'), (std::vector<int>{4}));
    ASSERT_EQ(Model().moves().size(), 1u);
    const engine::Rect undo = RectOf("UndoButton");
    ASSERT_GT(undo.width, 0.f) << "no UNDO button in play";
    EXPECT_FALSE(Overlap(undo, RectOf("PauseButton")));
    ClickAt(undo.center());
    ASSERT_TRUE(FramesUntil([&] { return Chunk('c')->iceTileChunkStateCurrent == IceTileChunkState::HeadingToTarget; }, 30))
        << "UNDO did not send c back";
    Frames(10);
    Keep("undo_gliding");
    ASSERT_TRUE(FramesUntil([] { return AllAtRest(); }, 400));
    Keep("undo_done");
    EXPECT_EQ(Claimed('c'), (std::vector<int>{2}));
    EXPECT_LT((Chunk('c')->transform().position() - Cell(2)).magnitude(), 1e-4f);
    EXPECT_TRUE(Model().moves().empty());
    EXPECT_EQ(Model().log().lines, (std::vector<std::string>{"c 2,0>0,1", "undo"}));

    // With nothing left to take back, a click changes nothing.
    ClickAt(undo.center());
    Frames(10);
    EXPECT_EQ(Chunk('c')->iceTileChunkStateCurrent, IceTileChunkState::Stationary);
}

TEST_F(MoveControlsWindowTest, AClickOnHintShowsTheHandOverTheChunkAndTheOutlineWhereItGoes) {
    const engine::Rect hint = RectOf("HintButton");
    ASSERT_GT(hint.width, 0.f) << "no HINT button in play";
    EXPECT_FALSE(Overlap(hint, RectOf("UndoButton")));
    ClickAt(hint.center());
    MoveHintPresenter& hints = *MoveHintPresenter::instance;
    ASSERT_TRUE(FramesUntil([&] { return hints.shown(); }, 30)) << "HINT showed nothing";
    Frames(20);
    Keep("hint_shown");
    const puzzle::Move move = hints.lastHint().move;
    // The outline where the chunk goes, and the hand on the screen between the two places.
    EXPECT_TRUE(HighlightBlockSystem::instance->highlightHolder->activeInHierarchy());
    const Vector3 outline = HighlightBlockSystem::instance->highlightHolder->transform().position();
    const engine::Rect palm = RectOf("Palm");
    ASSERT_GT(palm.width, 0.f) << "no hand shown";
    const Rgb skin = At(palm.center());
    EXPECT_TRUE(skin.r > 200 && skin.g > 150 && skin.b > 110 && skin.r > skin.b + 40)
        << "no skin-coloured hand drawn: " << skin.r << "," << skin.g << "," << skin.b;
    const Vector2 chunkOnScreen = OnScreen(Chunk(move.letter)->transform().position());
    const Vector2 goalOnScreen = OnScreen(outline);
    EXPECT_GT((goalOnScreen - chunkOnScreen).magnitude(), 10.f) << "the outline is not elsewhere";

    // The player's next touch puts the hint away; the hint was the free one.
    ClickAt({12.f, engine::Screen::height() * 0.5f});
    EXPECT_TRUE(FramesUntil([&] { return !hints.shown(); }, 30));
    EXPECT_EQ(RectOf("Palm").width, 0.f);
    EXPECT_EQ(hints.freeHintsLeft(), 0);
}

TEST_F(MoveControlsWindowTest, TheResultPanelShowsTheStarsAndTheBestClearOfItsButtons) {
    DragCell(2, 4);   // a move more than the fewest
    DragCell(11, 12); // b leaves the lane: the boat rows
    ASSERT_TRUE(FramesUntil([] { return Shown("NextLevelButton"); }, 2400)) << "no NEXT LEVEL button";
    Frames(5);
    Keep("result_stars");
    engine::Text* score = render_testing::ShownTextStartingWith("\u2605");
    ASSERT_NE(score, nullptr) << "no score line on the result panel";
    EXPECT_EQ(score->text, "\u2605\u2605\u2606  2 moves, best 2");
    const engine::Rect line = score->screenRect();
    EXPECT_FALSE(Overlap(line, RectOf("NextLevelButton")));
    EXPECT_GE(line.x, 0.f);
    EXPECT_LE(line.max().x, static_cast<float>(engine::Screen::width()));
    // Glyphs: white pixels along the line.
    int white = 0;
    for (float x = line.x; x < line.max().x; x += 2.f) {
        const Rgb p = At({x, line.center().y});
        white += p.r > 225 && p.g > 225 && p.b > 225;
    }
    EXPECT_GT(white, 5) << "the score line is not drawn";
}

struct PlaySize {
    int width, height;
};

class MoveControlsLayoutTest : public ::testing::TestWithParam<PlaySize> {};

// The game itself in play at a phone's or a desktop's size: HINT (the only purple in play) lies
// whole on the screen, in the bottom band under the board, right of the middle so that UNDO,
// its mirror image, keeps clear of it, and nowhere near the pause button's corner.
TEST_P(MoveControlsLayoutTest, HintAndUndoLieOnTheScreenApartAndClearOfThePauseButton) {
    std::string why;
    if (!render_testing::EnsureDisplay(why)) GTEST_SKIP() << "no display for screenshots: " << why;
    const PlaySize size = GetParam();
    testing_support::TempFolder folder;
    const std::string shot = folder.File("play.png");
    const auto run = testing_support::RunCommand(
        "ASAN_OPTIONS=detect_leaks=0 " + testing_support::BuiltExecutable("bear-rescue").string() + " --window " +
        std::to_string(size.width) + "x" + std::to_string(size.height) + " --autoplay --seconds 1.6 --screenshot " +
        shot + " 2>&1");
    ASSERT_EQ(run.status, 0) << run.out;
    render::RgbaImage img;
    std::string error;
    ASSERT_TRUE(render_testing::ReadStoredPngFile(shot, img, error)) << error;
    ASSERT_EQ(img.width, size.width);
    int left = img.width, right = -1, top = img.height, bottom = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const auto* p = img.At(x, y);
            if (!(p[0] > 115 && p[0] < 165 && p[1] < 90 && p[2] > 180)) continue;  // the HINT button's purple
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, 0) << "no HINT button drawn";
    SCOPED_TRACE("HINT at x " + std::to_string(left) + "-" + std::to_string(right) + ", y " + std::to_string(top) + "-" +
                 std::to_string(bottom));
    EXPECT_GT(left, img.width / 2) << "UNDO, its mirror, would meet it";
    EXPECT_LT(right, img.width - 1) << "it runs off the right edge";
    EXPECT_LT(bottom, img.height - 1) << "it runs off the bottom edge";
    EXPECT_GT(top, img.height * 3 / 4) << "it is not in the bottom band";
    EXPECT_GT(right - left, img.width / 10) << "too small to tap";
}

INSTANTIATE_TEST_SUITE_P(Sizes, MoveControlsLayoutTest,
                         ::testing::Values(PlaySize{320, 480}, PlaySize{540, 960}, PlaySize{1080, 1920},
                                           PlaySize{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
