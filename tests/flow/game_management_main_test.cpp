/*
 * Checks how the level counters are loaded, advanced and stored. levelIndexDisplayed grows without
 * wrapping, while levelIndex is that number modulo maxLevelIndex + 1 and picks the level to play.
 * The counters are ready as soon as BuildFlowScene returns, so a test that needs a stored value
 * must write the key before the build. The auto start switch has its own key, which is read again
 * when the switch is queried. Default settings give three levels, hence the modulo 3 in many
 * expectations.
 */
#include <gtest/gtest.h>

#include "engine/prefs/preference_store.h"
#include "flow_test_scene.h"

using engine::PreferenceStore;
using namespace flow_test;

namespace {

using LevelCountersTest = FlowTest;

// Needs a store without the level key. The counters are checked before any frame runs, the frame
// rate after the first one.
TEST_F(LevelCountersTest, FreshInstallStartsAtTheFirstLevel) {
    BuildFlowScene();
    EXPECT_EQ(GameManagementMain::instance.get(), management);
    EXPECT_EQ(management->levelIndexDisplayed, 0);
    EXPECT_EQ(management->levelIndex, 0);
    RunFrames(1);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
}

// One stored count, the highest level index and the level that must result.
struct WrapCase {
    int stored;
    int maxLevelIndex;
    int expectedLevelIndex;
};

class LevelIndexWrapTest : public FlowTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(LevelIndexWrapTest, StoredDisplayedIndexSelectsTheLevelModuloTheLevelCount) {
    const WrapCase c = GetParam();
    PreferenceStore::SetInt("levelIndexDisplayed", c.stored);
    FlowSceneSettings settings;
    settings.maxLevelIndex = c.maxLevelIndex;
    BuildFlowScene(settings);
    EXPECT_EQ(management->levelIndexDisplayed, c.stored);
    EXPECT_EQ(management->levelIndex, c.expectedLevelIndex);
}

// With maxLevelIndex 9 there are ten levels, so 9 stays 9 and 10 wraps to 0. With maxLevelIndex 4
// there are five, and 23 % 5 = 3. With maxLevelIndex 0 a single level remains, so 7 gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, LevelIndexWrapTest,
                         ::testing::Values(WrapCase{0, 9, 0}, WrapCase{9, 9, 9}, WrapCase{10, 9, 0},
                                           WrapCase{23, 4, 3}, WrapCase{7, 0, 0}));

TEST_F(LevelCountersTest, NextLevelAfterTheLastWrapsWhileTheStoredKeyGrows) {
    PreferenceStore::SetInt("levelIndexDisplayed", 2);
    BuildFlowScene();  // three levels
    ASSERT_EQ(management->levelIndex, 2);

    // The displayed index goes from 2 to 3 and 3 % 3 = 0, so play returns to the first level while
    // the stored number keeps counting.
    management->NextLevelUpdate();
    EXPECT_EQ(management->levelIndexDisplayed, 3);
    EXPECT_EQ(management->levelIndex, 0);
    EXPECT_EQ(PreferenceStore::GetInt("levelIndexDisplayed", -1), 3);

    management->NextLevelUpdate();
    EXPECT_EQ(management->levelIndex, 1);
    EXPECT_EQ(PreferenceStore::GetInt("levelIndexDisplayed", -1), 4);
}

TEST_F(LevelCountersTest, WithoutTheStoreTheDesignerIndexIsUsedYetNextLevelStillWritesTheKey) {
    // A decoy: the 7 must be ignored on load, and is later overwritten by 5, the designer's 4 plus
    // one. The level played at first is 4 % 3 = 1.
    PreferenceStore::SetInt("levelIndexDisplayed", 7);
    FlowSceneSettings settings;
    settings.usePreferenceStore = false;
    settings.levelIndexDisplayed = 4;
    BuildFlowScene(settings);
    EXPECT_EQ(management->levelIndexDisplayed, 4);
    EXPECT_EQ(management->levelIndex, 1);

    management->NextLevelUpdate();
    EXPECT_EQ(PreferenceStore::GetInt("levelIndexDisplayed", -1), 5);
}

TEST_F(LevelCountersTest, NextLevelArmsAutoStartOnlyWhenTheDesignerAllowsIt) {
    FlowSceneSettings settings;
    settings.autoGameStartAtMenuIdleBool = false;
    BuildFlowScene(settings);
    management->NextLevelUpdate();
    // The key must be absent, not merely 0, when the designer forbids auto start.
    EXPECT_FALSE(PreferenceStore::HasKey("autoGameStartAtMenuIdle"));
    EXPECT_EQ(management->autoGameStartAtMenuIdleInt, 0);

    // The switch is read at each NextLevelUpdate, so changing it after the build takes effect on
    // the next call.
    management->autoGameStartAtMenuIdleBool = true;
    management->NextLevelUpdate();
    EXPECT_EQ(PreferenceStore::GetInt("autoGameStartAtMenuIdle", 0), 1);
    EXPECT_EQ(management->autoGameStartAtMenuIdleInt, 1);
}

TEST_F(LevelCountersTest, AutoStartSwitchReadsAndWritesItsKey) {
    BuildFlowScene();
    EXPECT_FALSE(management->AutoGameStartAtMenuIdleOrNot());
    management->SetAutoGameStartInGameAndPreference();
    EXPECT_EQ(PreferenceStore::GetInt("autoGameStartAtMenuIdle", 0), 1);
    // Writing the key behind the component's back shows that the query reads the store and
    // refreshes autoGameStartAtMenuIdleInt. A nonzero value such as 3 counts as on and is kept as
    // it is, not reduced to 1.
    PreferenceStore::SetInt("autoGameStartAtMenuIdle", 0);
    EXPECT_FALSE(management->AutoGameStartAtMenuIdleOrNot());
    EXPECT_EQ(management->autoGameStartAtMenuIdleInt, 0);
    PreferenceStore::SetInt("autoGameStartAtMenuIdle", 3);
    EXPECT_TRUE(management->AutoGameStartAtMenuIdleOrNot());
    EXPECT_EQ(management->autoGameStartAtMenuIdleInt, 3);
}

TEST_F(LevelCountersTest, LevelUpdateToStoresAndRecomputes) {
    BuildFlowScene();
    // 5 % 3 = 2, and the unwrapped 5 is what goes into the store.
    management->LevelUpdateTo(5);
    EXPECT_EQ(management->levelIndexDisplayed, 5);
    EXPECT_EQ(management->levelIndex, 2);
    EXPECT_EQ(PreferenceStore::GetInt("levelIndexDisplayed", -1), 5);
}

TEST_F(LevelCountersTest, NegativeLevelIsRefusedAndKeepsTheCounters) {
    BuildFlowScene();
    management->LevelUpdateTo(4);
    // A refused level leaves the displayed index, the level index (4 % 3 = 1) and the stored key
    // untouched, and logs one error.
    management->LevelUpdateTo(-1);
    EXPECT_EQ(management->levelIndexDisplayed, 4);
    EXPECT_EQ(management->levelIndex, 1);
    EXPECT_EQ(PreferenceStore::GetInt("levelIndexDisplayed", -1), 4);
    EXPECT_EQ(LinesOf(engine::LogType::Error).size(), 1u);
}

TEST_F(LevelCountersTest, DamagedStoredCountStartsFromTheFirstLevel) {
    // A negative stored count is replaced by 0 with a warning, so the modulo never sees a negative
    // number.
    PreferenceStore::SetInt("levelIndexDisplayed", -5);
    BuildFlowScene();
    EXPECT_EQ(management->levelIndexDisplayed, 0);
    EXPECT_EQ(management->levelIndex, 0);
    EXPECT_EQ(LinesOf(engine::LogType::Warning).size(), 1u);
}

TEST_F(LevelCountersTest, TheLargestStoredCountStaysThereWithAWarningInsteadOfWrapping) {
    // The largest 32-bit signed value, where adding one would overflow. 2147483647 % 3 = 1, and
    // that level stays selected after NextLevelUpdate.
    constexpr int kLargest = 2147483647;
    PreferenceStore::SetInt("levelIndexDisplayed", kLargest);
    BuildFlowScene();  // three levels
    ASSERT_EQ(management->levelIndexDisplayed, kLargest);
    EXPECT_EQ(management->levelIndex, kLargest % 3);

    management->NextLevelUpdate();
    EXPECT_EQ(management->levelIndexDisplayed, kLargest);
    EXPECT_EQ(management->levelIndex, kLargest % 3);
    EXPECT_EQ(PreferenceStore::GetInt("levelIndexDisplayed", -1), kLargest);
    EXPECT_EQ(LinesOf(engine::LogType::Warning).size(), 1u);
}

TEST_F(LevelCountersTest, NegativeLevelCountPlaysTheFirstLevelInsteadOfDividingByZero) {
    PreferenceStore::SetInt("levelIndexDisplayed", 3);
    FlowSceneSettings settings;
    // A highest index of -1 makes a level count of 0, which cannot be a divisor; level 0 is chosen
    // and an error is logged.
    settings.maxLevelIndex = -1;
    BuildFlowScene(settings);
    EXPECT_EQ(management->levelIndex, 0);
    EXPECT_FALSE(LinesOf(engine::LogType::Error).empty());
}

}  // namespace
