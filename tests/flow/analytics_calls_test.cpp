/*
 * Follows level and game-start events from the flow scenes to the level-progress kit and the log.
 * SetUp switches the kit on and records each of its calls as text in one list, which the tests
 * compare in full, so an extra or missing report fails. The scenes are built first and frames run
 * afterwards, because the analytics component attaches to the level machine as the scene starts
 * up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_manager.h"
#include "flow/analytics_calls_manager_in_project.h"
#include "flow/analytics_calls_manager_in_transition_scene.h"
#include "flow/auto_game_start_menu_idle_interruption.h"
#include "flow_test_scene.h"
#include "vendor/level_progress/level_progress_kit.h"
#include "vendor/runtime/vendor_runtime.h"

using engine::PreferenceStore;
using namespace flow_test;

namespace {

// Level analytics with the level-progress kit on; every kit call is written to `reports`.
class AnalyticsCallsTest : public FlowTest {
protected:
    void SetUp() override {
        // The kit is marked available before a test builds its scene, so that reports reach it.
        vendor::VendorSettings settings;
        settings.levelProgress.available = true;
        vendor::VendorRuntime::Current().Configure(settings, "");
        vendor::LevelProgressKit::Current().OnReported.Add(
            [this](const std::string& call, int level) { reports.push_back(call + " " + std::to_string(level)); });
    }
    std::vector<std::string> reports;
};

TEST_F(AnalyticsCallsTest, TheLevelNumberReportedIsTheOneThePlayerSees) {
    FlowSceneSettings settings;
    // The index counts from zero and the report from one, so 4 is sent as "level start 5".
    settings.levelIndexDisplayed = 4;
    settings.usePreferenceStore = false;
    AnalyticsCallsManagerInProject* calls = nullptr;
    BuildFlowScene(settings, [&] {
        calls = engine::SceneObject::Create("LevelAnalytics")->AddComponent<AnalyticsCallsManagerInProject>();
    });
    // Lets the first tick go straight from the menu into game play, so one frame is enough to
    // produce the start report.
    PreferenceStore::SetInt("autoGameStartAtMenuIdle", 1);
    RunFrames(1);
    ASSERT_EQ(CurrentIndex(), kGamePlay);
    EXPECT_EQ(reports, (std::vector<std::string>{"level start 5"})) << "attached before the machine's first tick";
    EXPECT_TRUE(Logged("LevelStarted 5"));
    calls->AnalyticsCallLevelCompleted();
    calls->AnalyticsCallLevelFailed();
    // Adds nothing to the kit's list: the three calls here yield only the complete and fail
    // entries.
    calls->AnalyticsCallLevelRestart();
    EXPECT_EQ(reports, (std::vector<std::string>{"level start 5", "level complete 5", "level fail 5"}));
    EXPECT_TRUE(Logged("LevelCompleted 5"));
    EXPECT_TRUE(Logged("LevelFailed 5"));
    // Being in the keep-alive scene is what lets the component outlast a scene load.
    EXPECT_EQ(calls->gameObject().scene(), &engine().scenes().keepAliveScene());
}

TEST_F(AnalyticsCallsTest, AfterASceneReloadItAttachesToTheNewMachineExactlyOnce) {
    AnalyticsCallsManagerInProject* calls = nullptr;
    // Created once, in a scene of its own. The pointer is used after three more loads, which works
    // because the object is kept alive.
    LoadTestScene([&] {
        calls = engine::SceneObject::Create("LevelAnalytics")->AddComponent<AnalyticsCallsManagerInProject>();
    }, "First");
    FlowSceneSettings settings;
    settings.usePreferenceStore = false;
    // The count has to be 2 after each load: 1 would mean that the new machine was missed, 3 that
    // it was attached to twice.
    for (int load = 0; load < 3; ++load) {
        BuildFlowScene(settings);
        RunFrames(3);
        EXPECT_TRUE(calls->eventsAddedToCurrentScene());
        EXPECT_EQ(control->actionLevelStartAnalyticsCall.Count(), 2) << "the fixture's entry and this one";
        EXPECT_EQ(control->actionLevelCompletedAnalyticsCall.Count(), 2);
        EXPECT_EQ(control->actionLevelFailedAnalyticsCall.Count(), 2);
    }
}

TEST_F(AnalyticsCallsTest, WithoutTheLevelCountersTheReportsDoNothing) {
    AnalyticsCallsManagerInProject* calls = nullptr;
    // This scene has no level machine or counters, so each report has to return quietly, without a
    // kit call or a log line.
    LoadTestScene([&] { calls = engine::SceneObject::Create("A")->AddComponent<AnalyticsCallsManagerInProject>(); });
    calls->AnalyticsCallLevelStarted();
    calls->AnalyticsCallLevelCompleted();
    calls->AnalyticsCallLevelFailed();
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(logLines.empty());
}

TEST_F(AnalyticsCallsTest, TheTransitionSceneReportsTheGameStartDisarmsAutoStartAndMovesOnAtOnce) {
    PreferenceStore::SetInt("autoGameStartAtMenuIdle", 1);  // whatever the last run left
    AnalyticsCallsManagerInTransitionScene* transition = nullptr;
    std::vector<int> loads;
    // The position in the list is the build index: the test loads 1, and the transition has to go
    // on to 2 by itself. The check inside the last entry runs while that scene is being built, so
    // the preference must already be 0 by then.
    engine().scenes().SetBuildList(
        {{"Splash", [] {}},
         {"Transition",
          [&] {
              engine::SceneObject* o = engine::SceneObject::Create("Calls");
              o->AddComponent<AutoGameStartMenuIdleInterruption>();
              transition = o->AddComponent<AnalyticsCallsManagerInTransitionScene>();
          }},
         {"Game", [&] { EXPECT_EQ(PreferenceStore::GetInt("autoGameStartAtMenuIdle", -1), 0); }}});
    // Added before the first load, so that index 1 is recorded too.
    engine().scenes().sceneLoaded.Add([&](engine::SceneInfo info, engine::LoadSceneMode) { loads.push_back(info.buildIndex); });
    engine().scenes().LoadSceneNow(1);
    // No frame has run yet: the report and the cleared preference both come from the load itself,
    // and the move to the next scene takes one frame more.
    EXPECT_EQ(reports, (std::vector<std::string>{"game start 0"}));
    EXPECT_EQ(PreferenceStore::GetInt("autoGameStartAtMenuIdle", -1), 0);
    ASSERT_NE(transition, nullptr);
    EXPECT_TRUE(transition->autoGameStartMenuIdleInterruption) << "found on its own object";
    EXPECT_FALSE(transition->brivelReadyAtCreation());
    RunFrames(1);
    EXPECT_EQ(loads, (std::vector<int>{1, 2}));
}

}  // namespace
