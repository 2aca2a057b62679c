/*
 * Builds three small levels in one scene and checks how the chosen level index reaches the objects
 * that play it. At initialization the level holders are switched on and off; at menu idle the
 * chosen level's sockets, positions and chunks are handed to the shared current-level values and
 * the path search, and its chunks are put on their sockets. The fixture stores the displayed
 * index, builds the scene, and keeps its own list of level entries to compare against. A test then
 * runs a frame, which carries the state machine into menu idle, or changes state by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/grids_of_tile_maker.h"
#include "board/highlight_block_system.h"
#include "board/ice_tile_chunk.h"
#include "board/ice_tile_socket.h"
#include "board/ice_tile_unit.h"
#include "board/path_finding_system_on_grid_tamrik.h"
#include "content/level_grid_factory.h"
#include "engine/prefs/preference_store.h"
#include "flow/current_level_values.h"
#include "flow/level_manager.h"
#include "flow/level_values.h"
#include "flow/level_values_current.h"
#include "flow/level_values_holder.h"
#include "flow_test_scene.h"

using engine::Handle;
using engine::PreferenceStore;
using engine::SceneObject;
using namespace flow_test;

namespace {

constexpr int kLevelCount = 3;
constexpr int kGridSize = 3;

// Three 3 x 3 levels side by side, each with one square chunk on socket (level + 1), the
// start at socket 0 and the destination at socket 8; plus the level selection components.
class LevelSelectionTest : public FlowTest {
protected:
    LevelValuesHolder* holder = nullptr;
    CurrentLevelValues* current = nullptr;
    PathFindingSystemOnGridTamrik* search = nullptr;
    LevelManager* levelManager = nullptr;
    // Filled while the scene is built and then copied into the holder. The copies refer to the
    // same scene objects, so a test can compare identities without asking the component under
    // test.
    std::vector<LevelValuesHolder::LevelValue> records;

    // The preference has to be written before the scene is built, because the level index is
    // already derived from it when the build returns. maxLevelIndex feeds the counters only and
    // not the list length, so a test can make the two disagree.
    void BuildLevels(int storedLevelIndexDisplayed, int maxLevelIndex = kLevelCount - 1) {
        PreferenceStore::SetInt("levelIndexDisplayed", storedLevelIndexDisplayed);
        FlowSceneSettings settings;
        settings.maxLevelIndex = maxLevelIndex;
        BuildFlowScene(settings, [this] { BuildLevelObjects(); });
    }

    // Nothing is range checked here: level must be 0 to 2 and index 0 to 8.
    IceTileSocket* Socket(int level, int index) const {
        return records[level].gridsOfTileMaker->iceTileSockets[index].get();
    }
    IceTileChunk* Chunk(int level) const { return records[level].icetileChunks[0].get(); }
    // Gives cells 1, 2 and 3 for levels 0, 1 and 2. They differ per level, so a mix-up of levels
    // shows, and they stay clear of the start at 0 and the destination at 8.
    int ChunkCell(int level) const { return level + 1; }

private:
    void BuildLevelObjects() {
        SceneObject* searchObject = SceneObject::Create("PathSearch");
        search = searchObject->AddComponent<PathFindingSystemOnGridTamrik>();
        current = searchObject->AddComponent<CurrentLevelValues>();
        // Wired by hand during the build, which is why the search is the one value already present
        // before menu idle.
        current->pathFindingSystemOnGridTamrik = search;

        SceneObject* highlightObject = SceneObject::Create("Highlights");
        highlightObject->AddComponent<HighlightBlockSystem>()->highlightHolder = highlightObject;

        SceneObject* levelsObject = SceneObject::Create("Levels");
        holder = levelsObject->AddComponent<LevelValuesHolder>();
        auto* levelValues = levelsObject->AddComponent<LevelValues>();
        levelManager = levelsObject->AddComponent<LevelManager>();
        levelsObject->AddComponent<LevelValuesCurrent>();

        for (int level = 0; level < kLevelCount; ++level) {
            LevelValuesHolder::LevelValue r;
            SceneObject* levelHolder = SceneObject::Create("Level" + std::to_string(level), levelsObject);
            // Puts the levels at x = 0, 10 and 20. This comes before the grid and the chunk are
            // made, so that both are laid out relative to the final place of the level.
            levelHolder->transform().SetPosition({10.f * static_cast<float>(level), 0.f, 0.f});
            r.levelHolder = levelHolder;
            r.gridsOfTileMaker = content::LevelGridFactory::Build(*levelHolder, kGridSize);
            r.startSocket = r.gridsOfTileMaker->iceTileSockets[0];
            r.destinationSocket = r.gridsOfTileMaker->iceTileSockets[kGridSize * kGridSize - 1];
            r.playerInitialPos = SceneObject::Create("PlayerInitialPos", levelHolder);
            r.playerDancingPos = SceneObject::Create("PlayerDancingPos", levelHolder);
            r.BearPosOne = SceneObject::Create("BearPosOne", levelHolder);
            r.bearDancingPos = SceneObject::Create("BearDancingPos", levelHolder);

            SceneObject* chunkObject = SceneObject::Create("Chunk", levelHolder);
            // Takes the world position of the socket object, level offset included. Placement goes
            // by where the chunk stands, so this line decides which socket it will occupy.
            chunkObject->transform().SetPosition(
                r.gridsOfTileMaker->iceTileSocketsGos[ChunkCell(level)]->transform().position());
            auto* chunk = chunkObject->AddComponent<IceTileChunk>();
            chunk->chunkObj = SceneObject::Create("Body", chunkObject);
            auto* unit = SceneObject::Create("Unit", chunkObject)->AddComponent<IceTileUnit>();
            // One unit means one covered socket, the count that the menu idle test expects.
            chunk->iceTileUnitsInside.emplace_back(unit);
            r.icetileChunks.emplace_back(chunk);
            records.push_back(r);

            // A second per-level list, pushed in the same order as the records so that one index
            // selects matching entries in both.
            LevelValues::LevelValuesToAssign extra;
            extra.title = "level " + std::to_string(level);
            extra.levelHolder = levelHolder;
            levelValues->levelValuesToAssign.push_back(extra);
        }
        // Assigned after the loop because this copies the vector; entries added to the records
        // later would not reach the holder.
        holder->levelValues = records;
    }
};

// Index 4 lies past the last level, 2, and comes back as 4 modulo 3 = 1. The loop checks the other
// two holders as well, so a level left switched on fails the test.
TEST_F(LevelSelectionTest, InitializationShowsOnlyTheCurrentLevel) {
    BuildLevels(4);  // displayed 4 plays level 1
    ASSERT_EQ(management->levelIndex, 1);
    RunFrames(1);
    for (int level = 0; level < kLevelCount; ++level)
        EXPECT_EQ(records[level].levelHolder->activeSelf(), level == 1) << "level " << level;
}

// No frame is run here, so the state machine has not reached menu idle and only what the build
// itself wired may be set.
TEST_F(LevelSelectionTest, BeforeMenuIdleOnlyThePathSearchIsPublished) {
    BuildLevels(1);
    EXPECT_EQ(CurrentLevelValues::instance.get(), current);
    EXPECT_EQ(current->pathFindingSystemOnGridTamrik.get(), search);
    EXPECT_FALSE(current->gridsOfTileMaker);
    EXPECT_FALSE(current->playerInitialPos);
    EXPECT_FALSE(current->startSocket);
    EXPECT_FALSE(current->destinationSocket);
    EXPECT_TRUE(current->icetileChunks.empty());
}

TEST_F(LevelSelectionTest, MenuIdlePublishesTheCurrentLevelAndPlacesItsChunks) {
    BuildLevels(1);
    RunFrames(1);
    ASSERT_EQ(CurrentIndex(), kMenuIdle);
    const auto& r = records[1];
    EXPECT_EQ(current->gridsOfTileMaker, r.gridsOfTileMaker);
    EXPECT_EQ(current->playerInitialPos, r.playerInitialPos);
    EXPECT_EQ(current->playerDancingPos, r.playerDancingPos);
    EXPECT_EQ(current->BearPosOne, r.BearPosOne);
    EXPECT_EQ(current->bearDancingPos, r.bearDancingPos);
    EXPECT_EQ(current->startSocket, r.startSocket);
    EXPECT_EQ(current->destinationSocket, r.destinationSocket);
    EXPECT_EQ(current->icetileChunks, r.icetileChunks);
    EXPECT_EQ(search->socketStart, r.startSocket);
    EXPECT_EQ(search->socketDestination, r.destinationSocket);

    // Checks both ends of the link: the socket reports itself taken, and the chunk lists exactly
    // that socket.
    EXPECT_EQ(Socket(1, ChunkCell(1))->GetSocketState(), IceTileSocketState::Occupied);
    ASSERT_EQ(Chunk(1)->iceTileSocketsOccupied.size(), 1u);
    EXPECT_EQ(Chunk(1)->iceTileSocketsOccupied[0].get(), Socket(1, ChunkCell(1)));
    // The chunk of level 0 also stands right on its socket, so an empty state shows that placement
    // was limited to the current level.
    EXPECT_EQ(Socket(0, ChunkCell(0))->GetSocketState(), IceTileSocketState::Empty) << "other levels stay untouched";
}

// The listener notes what it finds at the moment it is called, which pins the order: search
// sockets first, then listeners, then chunks. The last check shows that the chunk is placed before
// the same frame ends.
TEST_F(LevelSelectionTest, ListenersRunAfterTheSearchHasItsSocketsAndBeforeAnyChunkIsPlaced) {
    BuildLevels(2);
    std::vector<std::string> seen;
    holder->actionmenuIdleAfterLoadingData.Add([&] {
        seen.push_back(search->socketStart == records[2].startSocket ? "start set" : "start missing");
        seen.push_back(search->socketDestination == records[2].destinationSocket ? "destination set"
                                                                                 : "destination missing");
        seen.push_back(Socket(2, ChunkCell(2))->SocketEmptyOrNot() ? "chunk not placed" : "chunk placed");
    });
    RunFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"start set", "destination set", "chunk not placed"}));
    EXPECT_FALSE(Socket(2, ChunkCell(2))->SocketEmptyOrNot());
}

TEST_F(LevelSelectionTest, EveryMenuIdleRepeatsEveryStep) {
    BuildLevels(0);
    int loadedListenerCalls = 0;
    holder->actionmenuIdleAfterLoadingData.Add([&] { ++loadedListenerCalls; });
    RunFrames(1);
    ASSERT_FALSE(Socket(0, ChunkCell(0))->SocketEmptyOrNot());

    // Moved by hand between two menu idles: only a repeated initial placement notices.
    constexpr int kNewCell = 5;
    // Cell 5 is free and is neither the start, the destination nor the old cell 1, so the two
    // socket checks below can only pass if the chunk was placed anew.
    Chunk(0)->transform().SetPosition(records[0].gridsOfTileMaker->iceTileSocketsGos[kNewCell]->transform().position());
    // Leaves menu idle first so that the next call is a real entry into it. Both changes take
    // effect inside the calls; no frame is run before the checks.
    control->ChangeGameStateTo(control->gameStart.get());
    control->ChangeGameStateTo(control->menuIdle.get());  // retry in place
    EXPECT_EQ(loadedListenerCalls, 2);
    // The old socket must be released too, otherwise the moved chunk would block two cells.
    EXPECT_TRUE(Socket(0, ChunkCell(0))->SocketEmptyOrNot());
    EXPECT_FALSE(Socket(0, kNewCell)->SocketEmptyOrNot());
}

TEST_F(LevelSelectionTest, NextMenuIdleWithAnotherLevelPublishesThatLevel) {
    BuildLevels(0);
    RunFrames(1);
    management->LevelUpdateTo(2);
    // Holders are switched at initialization and values published at menu idle, so the test
    // re-enters the former and lets the chain reach the latter.
    control->ChangeGameStateTo(control->initialization.get());  // chains into menuIdle
    ASSERT_EQ(CurrentIndex(), kMenuIdle);
    const auto& r = records[2];
    EXPECT_TRUE(r.levelHolder->activeSelf());
    EXPECT_FALSE(records[0].levelHolder->activeSelf());
    EXPECT_EQ(current->gridsOfTileMaker, r.gridsOfTileMaker);
    EXPECT_EQ(current->playerInitialPos, r.playerInitialPos);
    EXPECT_EQ(current->playerDancingPos, r.playerDancingPos);
    EXPECT_EQ(current->BearPosOne, r.BearPosOne);
    EXPECT_EQ(current->bearDancingPos, r.bearDancingPos);
    EXPECT_EQ(current->icetileChunks, r.icetileChunks);
    EXPECT_EQ(current->startSocket, r.startSocket);
    EXPECT_EQ(current->destinationSocket, r.destinationSocket);
    EXPECT_EQ(search->socketStart, r.startSocket);
    EXPECT_FALSE(Socket(2, ChunkCell(2))->SocketEmptyOrNot());
}

// Index 3 is valid for counters that run from 0 to 3 but is one past the end of the list. The
// expected result is an error line, no visible level and nothing published, rather than a fallback
// to another level.
TEST_F(LevelSelectionTest, LevelIndexBeyondTheListIsReportedAndHidesEveryLevel) {
    BuildLevels(3, /*maxLevelIndex=*/3);  // the counters claim four levels, the list has three
    ASSERT_EQ(management->levelIndex, 3);
    RunFrames(1);
    for (const auto& r : records) EXPECT_FALSE(r.levelHolder->activeSelf());
    EXPECT_FALSE(current->gridsOfTileMaker);
    EXPECT_FALSE(LinesOf(engine::LogType::Error).empty());
}

TEST_F(LevelSelectionTest, LevelManagerRelaysTheLevelLifeCycle) {
    BuildLevels(1);
    // Set before any state runs so that the relayed completion carries a known number.
    levelManager->levelCompletionValue = 0.25f;
    std::vector<std::string> relays;
    levelManager->actionLevelInitialization.Add([&](int i) { relays.push_back("initialized " + std::to_string(i)); });
    levelManager->actionAfterLevelInitialization.Add([&] { relays.push_back("after initialization"); });
    levelManager->actionLevelStart.Add([&](int i) { relays.push_back("started " + std::to_string(i)); });
    // std::to_string gives "0.250000"; the first four characters leave "0.25".
    levelManager->actionLevelCompleteionValueUpdate.Add(
        [&](float v) { relays.push_back("completion " + std::to_string(v).substr(0, 4)); });

    RunFrames(1);
    // Comparing the whole list also proves that neither the start nor the completion has been
    // relayed at menu idle.
    EXPECT_EQ(relays, (std::vector<std::string>{"initialized 1", "after initialization"}));
    EXPECT_EQ(LevelValuesCurrent::instance->levelValuesCurrentLevel.title, "level 1");

    control->ChangeGameStateTo(control->gameStart.get());
    EXPECT_EQ(relays, (std::vector<std::string>{"initialized 1", "after initialization", "started 1",
                                                "completion 0.25"}));
}

}  // namespace
