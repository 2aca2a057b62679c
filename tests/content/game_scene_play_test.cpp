/*
 * Drives the built scene with scripted touches and checks which cells a chunk claims, where it
 * comes to rest and when the path counts as solved. Claims can be read right after the finger
 * lifts, but resting positions only after Settle, since a dropped chunk still has to glide. A test
 * that drags calls EnterGamePlay first, because in the menu a touch picks nothing. Two tables
 * repeat one drag with different targets, screens and pointer paths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/grids_of_tile_maker.h"
#include "board/highlight_block_system.h"
#include "board/ice_tile_chunk.h"
#include "board/ice_tile_socket.h"
#include "board/path_finding_system_on_grid_tamrik.h"
#include "content/game_scene_recipe.h"
#include "content/level_holder_content.h"
#include "content/level_space.h"
#include "engine/camera/camera.h"
#include "engine/camera/screen.h"
#include "engine/input/scripted_input.h"
#include "engine/visual/shape_renderer.h"
#include "flow/current_level_values.h"
#include "flow/game_states_control.h"
#include "input/input_mouse_system.h"
#include "input/player_right_left_movement.h"
#include "puzzle/level_file_parser.h"
#include "puzzle/level_geometry.h"
#include "support/engine_fixture.h"
#include "support/play_test_level.h"
#include "game_scene_play_fixture.h"

namespace content {
namespace {
using engine::Vector2;
using engine::Vector3;

const char* const kLevel = testing_support::kPlayTestLevel;

TEST_F(GameScenePlayTest, MenuIdlePlacesEveryChunkOnItsCellsAndWaits) {
    EXPECT_EQ(states->gameStateCurrent.get(), states->menuIdle.get());
    // The board is 4 cells wide, so cell 8 is row 0 of column 2 (0 + 4 x 2). With b on row 3, a
    // and b together close that whole column.
    EXPECT_EQ(Claimed(*a), (std::vector<int>{8, 9, 10}));
    EXPECT_EQ(Claimed(*b), (std::vector<int>{11}));
    EXPECT_EQ(Claimed(*c), (std::vector<int>{2}));
    EXPECT_EQ(search->socketStart.get(), built.levels[0]->Objects().startSocket.get());
    EXPECT_FALSE(InputMouseSystem::instance->TouchEnabledOrNot());
}

TEST_F(GameScenePlayTest, BeforeGamePlayATapPicksNothing) {
    finger.Tap(ScreenOf(b->transform().position()));
    RunFrames(3);
    EXPECT_EQ(b->iceTileChunkStateCurrent, IceTileChunkState::Stationary);
    EXPECT_FALSE(PlayerRightLeftMovement::instance->playerChildSideMove);
}

TEST_F(GameScenePlayTest, TapPicksDragMovesOverFreeCellsAndTheOpeningDropSolvesOnce) {
    EnterGamePlay();
    EXPECT_EQ(states->gameStateCurrent.get(), states->gamePlay.get());
    finger.Press(ScreenOf(b->transform().position()));
    RunFrames(1);
    EXPECT_EQ(PlayerRightLeftMovement::instance->playerChildSideMove.get(), &b->gameObject());
    EXPECT_EQ(b->iceTileChunkStateCurrent, IceTileChunkState::Searching);
    finger.Release();
    RunFrames(1);
    // The glide must end before the next drag, since DragChunk grips the chunk at its current
    // position.
    Settle();
    EXPECT_EQ(solvedCount, 0);  // put back where it was: the lane is still closed

    // Over a's cells (refused) and the free cell 13 to the free cell 12.
    DragChunk(*b, Cell(12) - Cell(11));
    EXPECT_EQ(highlightTrail.back(), Cell(12));
    // On the board the finger goes from row 3, column 2 to row 0, column 3. It crosses row 1 at
    // about column 2.67, nearer to cell 13 in column 3 than to a's cell 9.
    EXPECT_NE(std::find(highlightTrail.begin(), highlightTrail.end(), Cell(13)), highlightTrail.end())
        << "the highlight follows the claim across the free cells on the way";
    EXPECT_EQ(Claimed(*b), (std::vector<int>{12}));
    // The claim moves first and the chunk follows: it is still on its way here and reaches the
    // cell only after Settle.
    EXPECT_EQ(b->iceTileChunkStateCurrent, IceTileChunkState::HeadingToTarget);
    Settle();
    EXPECT_EQ(b->transform().position(), Cell(12));
    EXPECT_TRUE(search->pathSolved);
    EXPECT_EQ(solvedCount, 1);
    EXPECT_EQ(search->pathsFound[search->solvedPathIndex]->pathSocketsIndices.back(), level.destinationIndex);

    // Solved: touches pick nothing and move nothing.
    const Vector3 aBefore = a->transform().position();
    DragChunk(*a, {0.f, 0.f, -1.f});
    Settle();
    EXPECT_EQ(a->transform().position(), aBefore);
    EXPECT_EQ(a->iceTileChunkStateCurrent, IceTileChunkState::Stationary);
    EXPECT_FALSE(PlayerRightLeftMovement::instance->playerChildSideMove);
    EXPECT_EQ(solvedCount, 1);
}

// Whether the chunk's shapes are drawn over the board, and whether any landing outline shows.
bool DrawnOnTop(const IceTileChunk& chunk) {
    const auto shapes = chunk.chunkObj->GetComponentsInChildren<engine::ShapeRenderer>(true);
    // An empty list is ruled out first, because all_of is true for it and a chunk without shapes
    // would pass.
    return !shapes.empty() && std::all_of(shapes.begin(), shapes.end(), [](auto* s) { return s->drawOnTop; });
}
bool AnyOutlineShown() {
    const auto& outlines = HighlightBlockSystem::instance->highlights;
    // A null entry counts as not shown.
    return std::any_of(outlines.begin(), outlines.end(), [](const auto& o) { return o && o->activeInHierarchy(); });
}

TEST_F(GameScenePlayTest, OnlyAChunkInHandIsOutlinedAndDrawnOverTheBoard) {
    RunFrames(2);
    EXPECT_FALSE(AnyOutlineShown()) << "no outline at level start: it would read as a hint";
    EnterGamePlay();
    RunFrames(2);
    EXPECT_FALSE(AnyOutlineShown());

    finger.Press(ScreenOf(b->transform().position()));
    RunFrames(2);
    ASSERT_EQ(b->iceTileChunkStateCurrent, IceTileChunkState::Searching);
    EXPECT_TRUE(AnyOutlineShown()) << "the held chunk's landing spot";
    EXPECT_TRUE(DrawnOnTop(*b));
    EXPECT_FALSE(DrawnOnTop(*a));

    finger.Release();
    RunFrames(1);
    // The outline goes with the release, the drawing on top only when the glide ends, so the two
    // are checked at different moments.
    EXPECT_FALSE(AnyOutlineShown());
    EXPECT_TRUE(DrawnOnTop(*b)) << "still on top while it glides home";
    Settle();
    EXPECT_FALSE(DrawnOnTop(*b));
    EXPECT_FALSE(AnyOutlineShown());
}

struct RefusedDrop {
    const char* what;
    char chunk;
    int onto;  // the cell the finger carries the chunk over
    // The cells it must still claim afterwards, in rising order to match Claimed. The first is
    // also where the drag's offset starts, so the list must not be empty.
    std::vector<int> stays;
};

// The fixture is already a gtest test class, so the parameter comes through WithParamInterface;
// TestWithParam would add a second Test base.
class GameSceneRefusedDropTest : public GameScenePlayTest, public ::testing::WithParamInterface<RefusedDrop> {};

TEST_P(GameSceneRefusedDropTest, ReturnsTheChunkToItsLastValidSpot) {
    const RefusedDrop& d = GetParam();
    IceTileChunk* chunk = Chunk(d.chunk);
    const Vector3 home = chunk->transform().position();
    EnterGamePlay();
    DragChunk(*chunk, Cell(d.onto) - Cell(d.stays.front()));
    EXPECT_EQ(Claimed(*chunk), d.stays);
    Settle();
    EXPECT_EQ(chunk->transform().position(), home);
    EXPECT_EQ(chunk->iceTileChunkStateCurrent, IceTileChunkState::Stationary);
    EXPECT_EQ(solvedCount, 0);
    // The refused cell must keep its state too: cell 3 stays Filled as blocked, cell 10 stays
    // Occupied by a.
    EXPECT_EQ(built.levels[0]->Objects().gridsOfTileMaker->iceTileSockets[d.onto]->GetSocketState(),
              d.onto == 3 ? IceTileSocketState::Filled : IceTileSocketState::Occupied);
}

INSTANTIATE_TEST_SUITE_P(Table, GameSceneRefusedDropTest,
                         ::testing::Values(RefusedDrop{"onto_another_chunk", 'b', 10, {11}},
                                           RefusedDrop{"onto_a_blocked_cell", 'c', 3, {2}}),
                         [](const auto& info) { return std::string(info.param.what); });

struct PointerDrag {
    const char* what;
    int width, height;                   // the screen, in pixels
    std::vector<Vector2> pointerPath;    // (row, column) of the board, also outside it
    int landsOn;
};

class GameSceneDragUnderPointerTest : public GameScenePlayTest, public ::testing::WithParamInterface<PointerDrag> {};

// The chunk is carried by the point of the board under the pointer, so it lands on the cell
// the pointer is released over, whatever the window's shape and after leaving the board.
TEST_P(GameSceneDragUnderPointerTest, ChunkLandsOnTheCellUnderTheReleasedPointer) {
    const PointerDrag& d = GetParam();
    // Must come before the path is turned into screen points, or the finger would be aimed for
    // another window shape.
    engine::Screen::SetSize(d.width, d.height);
    EnterGamePlay();
    // One row on is index + 1, one column on is index + size. Adding steps lets a path leave the
    // board: {-3, 1} lies three rows before row 0, where there is no cell index.
    const Vector3 rowStep = Cell(1) - Cell(0), columnStep = Cell(level.size) - Cell(0);
    std::vector<Vector3> path;
    for (const Vector2& at : d.pointerPath) path.push_back(Cell(0) + rowStep * at.x + columnStep * at.y);
    DragThrough(path);
    EXPECT_EQ(Claimed(*c), (std::vector<int>{d.landsOn}));
    Settle();
    EXPECT_EQ(c->transform().position(), Cell(d.landsOn));
    EXPECT_EQ(c->iceTileChunkStateCurrent, IceTileChunkState::Stationary);
}

// Cell index = row + 4 x column. c starts on cell 2 (row 2, column 0); a fills column 2.
const std::vector<Vector2> kThreeCells = {{2, 0}, {2, 1}, {1, 1}, {0, 1}};       // onto 4
// Passes row 0 in column 1 and comes back to row 1, so it ends on 1 + 4 x 1 = 5. A chunk left
// behind at the edge would end on 4.
const std::vector<Vector2> kOutAndBack = {{2, 0}, {2, 1}, {-3, 1}, {1, 1}};      // onto 5
// Leaves along row 2 and returns along row 1, so the end (1 + 4 x 0 = 1) differs from the start
// and a chunk that never moved fails.
const std::vector<Vector2> kBelowAndBack = {{2, 0}, {2, -3}, {1, -3}, {1, 0}};   // onto 1

INSTANTIATE_TEST_SUITE_P(
    Table, GameSceneDragUnderPointerTest,
    ::testing::Values(PointerDrag{"three_cells_portrait", 540, 960, kThreeCells, 4},
                      PointerDrag{"three_cells_wide", 1280, 1000, kThreeCells, 4},
                      PointerDrag{"past_the_side_and_back_portrait", 540, 960, kOutAndBack, 5},
                      PointerDrag{"past_the_side_and_back_wide", 1280, 1000, kOutAndBack, 5},
                      PointerDrag{"past_the_near_edge_and_back_wide", 1280, 1000, kBelowAndBack, 1}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace content
