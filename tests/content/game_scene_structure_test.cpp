/*
 * Builds game scenes from small levels and checks their make-up rather than their play: the state
 * machine, the one path search, each level's sockets and chunks, and what is made early or late. A
 * level's contents appear when it is the one to play, when its holder is shown or when Objects()
 * is asked for them. Tests that need a current level run a frame after loading. The last tests
 * cover a replayed level and the built-in level used when no levels folder is found.
 */
#include <gtest/gtest.h>

#include <set>

#include "board/grids_of_tile_maker.h"
#include "board/highlight_block_system.h"
#include "board/ice_tile_chunk.h"
#include "board/ice_tile_socket.h"
#include "board/ice_tile_unit.h"
#include "board/path_finding_system_on_grid_tamrik.h"
#include "content/game_build_list.h"
#include "content/game_scene_recipe.h"
#include "content/level_holder_content.h"
#include "content/scene_layers.h"
#include "engine/camera/camera.h"
#include "engine/physics/box_collider.h"
#include "engine/visual/shape_renderer.h"
#include "flow/current_level_values.h"
#include "flow/game_management_main.h"
#include "flow/game_states_control.h"
#include "flow/level_map.h"
#include "flow/level_values.h"
#include "flow/level_values_holder.h"
#include "flow/rescue_progress_keeper.h"
#include "engine/prefs/preference_store.h"
#include "input/player_right_left_movement.h"
#include "input/raycast_system_tamrik.h"
#include "puzzle/level_file_parser.h"
#include "support/engine_fixture.h"

namespace content {
namespace {

puzzle::LevelData Level(const char* text) {
    puzzle::LevelParseResult r = puzzle::LevelFileParser::Parse(text, "structure.level");
    EXPECT_TRUE(r.ok()) << r.error.Describe();
    return *r.level;
}

// The first level has 3 x 3 cells, one blocked, and two chunks; the second has 4 x 4, none
// blocked, and three chunks. A mix-up of the two therefore shows in the counts.
std::vector<puzzle::LevelData> TwoLevels() {
    return {Level("water:\nS . .\n. X .\n. . D\nice:\n. a a\n. . .\nb . .\n"),
            Level("water:\n. . . D\n. . . .\n. . . .\nS . . .\nice:\n. . . .\na a a b\n. . . .\n. . c .\n")};
}

class GameSceneStructureTest : public testing_support::EngineTest {
protected:
    // Runs no frame, so a test can look at the scene as loaded or start the machine itself.
    GameSceneStructureTest() : levels(TwoLevels()) {
        LoadTestScene([&] { built = GameSceneRecipe::Build(levels); }, GameSceneRecipe::kSceneName);
    }
    std::vector<puzzle::LevelData> levels;
    GameSceneObjects built;
};

TEST_F(GameSceneStructureTest, HoldsTheStateMachineCountersAndEveryLevel) {
    GameStatesControl* states = GameStatesControl::instance.get();
    ASSERT_TRUE(states);
    // The order here is the expected numbering: each state's index must equal its place in this
    // list.
    const GameState* ordered[] = {states->initialization.get(), states->menuIdle.get(), states->gameStart.get(),
                                  states->levelStart.get(),     states->gamePlay.get(), states->levelResult.get(),
                                  states->levelEnd.get()};
    for (int i = 0; i < 7; ++i) {
        ASSERT_TRUE(ordered[i]);
        EXPECT_EQ(ordered[i]->index, i);
    }
    // Counted from zero, so two levels give 1.
    EXPECT_EQ(GameManagementMain::instance->maxLevelIndex, 1);
    ASSERT_EQ(LevelValuesHolder::instance->levelValues.size(), 2u);
    ASSERT_TRUE(CurrentLevelValues::instance->pathFindingSystemOnGridTamrik);
    EXPECT_EQ(built.sceneRoot->GetComponentsInChildren<PathFindingSystemOnGridTamrik>(true).size(), 1u);
    EXPECT_EQ(PlayerRightLeftMovement::instance->dragModeCurrent, DragMode::FrontBack);
    EXPECT_EQ(RaycastSystemTamrik::instance->layerForRaycast, kIceChunkLayerMask);
    EXPECT_EQ(HighlightBlockSystem::instance->highlights.size(), 5u);
    ASSERT_TRUE(engine::Camera::main());
    EXPECT_EQ(engine::Camera::main()->gameObject().name, "Main Camera");
}

TEST_F(GameSceneStructureTest, EachLevelIsBuiltByItsGridMakerWithChunksOnTheirLayer) {
    for (std::size_t l = 0; l < levels.size(); ++l) {
        // Objects() gives the second level's full contents here although its holder was never
        // shown, so asking for them is enough to have them built.
        const LevelSceneObjects& level = built.levels[l]->Objects();
        const puzzle::LevelData& data = levels[l];
        const auto& sockets = level.gridsOfTileMaker->iceTileSockets;
        ASSERT_EQ(static_cast<int>(sockets.size()), data.cellCount());
        for (int i = 0; i < data.cellCount(); ++i) {
            EXPECT_EQ(sockets[i]->gridIndex, i);
            // Filled marks blocked cells only. Cells under a chunk still read Empty, because no
            // frame has run and the chunks have not claimed them yet.
            EXPECT_EQ(sockets[i]->GetSocketState(),
                      data.blocked[i] ? IceTileSocketState::Filled : IceTileSocketState::Empty);
            EXPECT_TRUE(sockets[i]->GetComponent<engine::ShapeRenderer>());
            EXPECT_EQ(static_cast<bool>(sockets[i]->gameObject().GetComponentInChildren<engine::ShapeRenderer>(true)),
                      true);
        }
        EXPECT_EQ(level.startSocket.get(), sockets[data.startIndex].get());
        EXPECT_EQ(level.destinationSocket.get(), sockets[data.destinationIndex].get());
        ASSERT_EQ(level.icetileChunks.size(), data.chunks.size());
        for (std::size_t c = 0; c < data.chunks.size(); ++c) {
            const IceTileChunk* chunk = level.icetileChunks[c].get();
            EXPECT_EQ(chunk->chunkTypeCurrent, data.chunks[c].chunkType);
            // One unit per cell: a chunk of three cells in a line gives 3 x 1 = 3.
            EXPECT_EQ(static_cast<int>(chunk->iceTileUnitsInside.size()), data.chunks[c].cellsX * data.chunks[c].cellsZ);
            EXPECT_EQ(chunk->gameObject().layer, kIceChunkLayer);
            EXPECT_TRUE(chunk->GetComponent<engine::BoxCollider>());
            ASSERT_TRUE(chunk->chunkObj);
            EXPECT_TRUE(chunk->chunkObj->GetComponent<engine::ShapeRenderer>());
        }
        for (const auto& stage : {level.playerInitialPos, level.playerDancingPos, level.BearPosOne, level.bearDancingPos})
            EXPECT_TRUE(stage);
    }
}

TEST_F(GameSceneStructureTest, OnlyTheCurrentLevelIsActiveOnceTheMachineStarts) {
    RunFrames(1);
    EXPECT_TRUE(built.levels[0]->Objects().levelHolder->activeSelf());
    EXPECT_FALSE(built.levels[1]->Objects().levelHolder->activeSelf());
    EXPECT_EQ(CurrentLevelValues::instance->gridsOfTileMaker.get(), built.levels[0]->Objects().gridsOfTileMaker.get());
}

TEST_F(GameSceneStructureTest, OnlyTheLevelToPlayIsBuiltAndAnotherOnceItIsShown) {
    RunFrames(1);
    ASSERT_TRUE(built.levels[0]->built());
    // Asks built() and not Objects(), which would build the level and spoil the check.
    EXPECT_FALSE(built.levels[1]->built());
    EXPECT_TRUE(built.levels[1]->gameObject().children().empty());
    // A reference, not a copy: this same record lacks its grid now and must be filled in place
    // once the level is built.
    const LevelValuesHolder::LevelValue& record = LevelValuesHolder::instance->levelValues[1];
    EXPECT_EQ(record.levelHolder.get(), &built.levels[1]->gameObject()) << "every level's holder is in the scene";
    EXPECT_FALSE(record.gridsOfTileMaker);

    // The same scene goes on to the next level: built as its holder is shown, played from menu idle.
    GameManagementMain::instance->LevelUpdateTo(1);
    // No frame runs between this change and the checks, so the level must be built and made
    // current within the call.
    GameStatesControl::instance->ChangeGameStateTo(GameStatesControl::instance->initialization.get());
    ASSERT_TRUE(built.levels[1]->built());
    EXPECT_FALSE(built.levels[0]->gameObject().activeSelf());
    ASSERT_TRUE(record.gridsOfTileMaker);
    EXPECT_EQ(record.gridsOfTileMaker->iceTileSockets.size(), 16u);
    EXPECT_EQ(record.icetileChunks.size(), levels[1].chunks.size());
    // LevelValues keeps its own list, which must also receive the objects that did not exist when
    // the scene was loaded.
    EXPECT_EQ(LevelValues::instance->levelValuesToAssign[1].playerInitialTransformRef.get(), record.playerInitialPos.get());
    EXPECT_EQ(CurrentLevelValues::instance->gridsOfTileMaker.get(), record.gridsOfTileMaker.get());
    EXPECT_EQ(CurrentLevelValues::instance->pathFindingSystemOnGridTamrik->socketStart.get(), record.startSocket.get());
}

TEST_F(GameSceneStructureTest, TheLevelMapMakesItsButtonsWhenFirstOpened) {
    RunFrames(1);
    LevelMap* map = LevelMap::instance.get();
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->levels.empty());
    EXPECT_FALSE(engine::SceneObject::Find("Level1"));
    // The second round catches a map that makes its buttons anew at each opening.
    for (int open = 0; open < 2; ++open) {
        map->Open();
        RunFrames(1);
        ASSERT_EQ(map->levels.size(), levels.size());
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const engine::SceneObject* button = map->levels[i].object.get();
            ASSERT_TRUE(button);
            // Names and labels count from 1 while the list counts from 0, so entry 0 is Level1.
            EXPECT_EQ(button->name, "Level" + std::to_string(i + 1));
            EXPECT_TRUE(button->activeInHierarchy()) << "both levels are in view";
            EXPECT_EQ(map->levels[i].number->text, std::to_string(i + 1));
        }
        // Counts the parent's children because buttons made twice would give 4 here, even if the
        // list had been refilled and still held 2.
        EXPECT_EQ(map->levels[0].object->parentObject()->children().size(), levels.size()) << "made once";
        map->Close();
    }
}

// Kept apart from GameSceneStructureTest because the stored values must be set before the scene is
// built, and that fixture builds in its constructor.
class GameSceneReplayTest : public testing_support::EngineTest {};

TEST_F(GameSceneReplayTest, AWonLevelPlayedAgainIsTheOneBuilt) {
    const std::vector<puzzle::LevelData> levels = TwoLevels();
    // The first level was won, so the store names the second; the retry plays the first again.
    engine::PreferenceStore::SetInt(kLevelIndexDisplayedKey, 1);
    // Index 0 is the first level, and it must win over the stored 1.
    RescueProgressKeeper::replayDisplayed = 0;
    GameSceneObjects built;
    LoadTestScene([&] { built = GameSceneRecipe::Build(levels); }, GameSceneRecipe::kSceneName);
    // Checked before any frame: the level to build is chosen while the scene is built, and the
    // frame below must not add the other.
    EXPECT_TRUE(built.levels[0]->built());
    EXPECT_FALSE(built.levels[1]->built());
    RunFrames(1);
    EXPECT_EQ(CurrentLevelValues::instance->gridsOfTileMaker.get(), built.levels[0]->Objects().gridsOfTileMaker.get());
    EXPECT_FALSE(built.levels[1]->built());
}

TEST(GameSceneRecipeTest, TheBuiltInLevelIsGood) {
    // Needs no engine fixture, as the built-in level is plain data made without a scene.
    const puzzle::LevelData level = GameSceneRecipe::FallbackLevel();
    EXPECT_EQ(level.size, 3);
    EXPECT_FALSE(level.chunks.empty());
}

class GameBuildListTest : public testing_support::EngineTest {};

TEST_F(GameBuildListTest, AFolderWithoutGoodLevelsStillStartsOnTheBuiltInLevel) {
    engine().scenes().SetBuildList(GameBuildList::Make("/nonexistent/levels"));
    EXPECT_EQ(engine().scenes().BuildIndexOf(GameSceneRecipe::kSceneName), 2) << "after the splash and transition";
    ASSERT_TRUE(engine().scenes().LoadSceneNow(2));
    RunFrames(2);
    // Two messages, because two steps report it: one finds no folder, the other gets no level to
    // build the scene from.
    EXPECT_TRUE(Logged("Levels: no levels folder at '/nonexistent/levels'; playing the built-in level"));
    EXPECT_TRUE(Logged("Game scene: no level could be read; playing the built-in level"));
    EXPECT_EQ(LevelValuesHolder::instance->levelValues.size(), 1u);
    // Reaching menu idle shows that start-up ran through with the single built-in level.
    EXPECT_EQ(GameStatesControl::instance->gameStateCurrent.get(), GameStatesControl::instance->menuIdle.get());
}

}  // namespace
}  // namespace content
