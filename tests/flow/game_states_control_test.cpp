/*
 * Checks the order in which the state machine enters states, runs their subscribers and handles
 * failures and delays. An entry makes the state current, announces its index, runs its entry list
 * and then takes any automatic step: initialization goes on to menuIdle, and gameStart runs
 * through levelStart to gamePlay. These steps are nested calls, so the journal shows the whole
 * chain once ChangeGameStateTo returns. Delayed changes run on later frames, in scaled time. Tests
 * clear the journal after the setup frame when they check just what follows.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/prefs/preference_store.h"
#include "flow/ui_panels_control_according_to_states.h"
#include "flow_test_scene.h"

using engine::PreferenceStore;
using namespace flow_test;

namespace {

using Journal = std::vector<std::string>;

TEST_F(FlowTest, FirstTickEntersInitializationThenStopsInMenuIdle) {
    BuildFlowScene();
    // Building the scene enters nothing; the first tick does, which leaves room to add subscribers
    // or change references before it.
    EXPECT_FALSE(control->gameStateCurrent);
    EXPECT_EQ(GameStatesControl::instance.get(), control);

    RunFrames(1);
    EXPECT_EQ(journal, (Journal{"enter 0", "list 0", "enter 1", "list 1"}));
    EXPECT_EQ(CurrentIndex(), kMenuIdle);

    journal.clear();
    RunFrames(5);
    EXPECT_TRUE(journal.empty()) << "the machine must not move on later ticks";
}

TEST_F(FlowTest, ArmedAutoStartRunsFiveStatesInTheFirstFrame) {
    // The key has to be stored before the first frame, because menuIdle consults it on entry and
    // then goes straight on to gameStart.
    PreferenceStore::SetInt("autoGameStartAtMenuIdle", 1);
    BuildFlowScene();
    RunFrames(1);
    EXPECT_EQ(journal, (Journal{"enter 0", "list 0", "enter 1", "list 1", "enter 2", "list 2", "enter 3", "list 3",
                                "enter 4", "list 4", "started"}));
    EXPECT_EQ(CurrentIndex(), kGamePlay);
    EXPECT_EQ(management->autoGameStartAtMenuIdleInt, 1);
}

// "started" comes last because levelStart enters gamePlay first and sends its analytics call after
// that nested entry returns.
TEST_F(FlowTest, TapToStartChainsToGamePlayWithStartAnalyticsLast) {
    BuildFlowScene();
    RunFrames(1);
    journal.clear();
    control->ChangeGameStateTo(control->gameStart.get());
    EXPECT_EQ(journal, (Journal{"enter 2", "list 2", "enter 3", "list 3", "enter 4", "list 4", "started"}));
    EXPECT_EQ(CurrentIndex(), kGamePlay);
}

TEST_F(FlowTest, RequestingTheCurrentStateAgainDoesNothing) {
    BuildFlowScene();
    RunFrames(1);
    journal.clear();
    control->ChangeGameStateTo(control->menuIdle.get());
    EXPECT_TRUE(journal.empty());
}

// The stray keeps its default index of -1, which matches none of the seven states. It becomes
// current and its index is announced, but its own entry list does not run and no further step
// follows.
TEST_F(FlowTest, StateOfUnknownIndexIsMadeCurrentAndAnnouncedOnly) {
    GameState* stray = nullptr;
    BuildFlowScene({}, [&] { stray = engine::SceneObject::Create("stray")->AddComponent<GameState>(); });
    stray->actionOnStateTrigger.Add([this] { journal.push_back("stray list"); });
    RunFrames(1);
    journal.clear();
    control->ChangeGameStateTo(stray);
    EXPECT_EQ(journal, (Journal{"enter -1"}));
    EXPECT_EQ(control->gameStateCurrent.get(), stray);
}

// Dispatch goes by index, not by object: the twin carries index 2, so the gameStart list of the
// scene's own state runs and the chain goes on to gamePlay.
TEST_F(FlowTest, DuplicateIndexDispatchesAsTheFirstCanonicalState) {
    GameState* twin = nullptr;
    BuildFlowScene({}, [&] {
        twin = engine::SceneObject::Create("twin")->AddComponent<GameState>();
        twin->index = kGameStart;
    });
    RunFrames(1);
    journal.clear();
    control->ChangeGameStateTo(twin);
    EXPECT_EQ(journal, (Journal{"enter 2", "list 2", "enter 3", "list 3", "enter 4", "list 4", "started"}));
}

TEST_F(FlowTest, NestedChangeFromAnEntryListCompletesBeforeTheOuterOneContinues) {
    BuildFlowScene();
    // gamePlay's list ends the level at once; the outer levelStart sends its analytics only after.
    states[kGamePlay]->actionOnStateTrigger.Add([this] { control->ChangeGameStateTo(control->levelEnd.get()); });
    // A nested request for the state being entered is ignored.
    states[kLevelStart]->actionOnStateTrigger.Add([this] { control->ChangeGameStateTo(control->levelStart.get()); });
    RunFrames(1);
    journal.clear();
    control->ChangeGameStateTo(control->gameStart.get());
    // "enter 6" and "list 6" sit between "list 4" and "started", since levelEnd is entered inside
    // gamePlay's list. The repeated levelStart request adds nothing, because the state is already
    // current when its list runs; otherwise it would recurse.
    EXPECT_EQ(journal, (Journal{"enter 2", "list 2", "enter 3", "list 3", "enter 4", "list 4", "enter 6", "list 6",
                                "started"}));
    // The outer change sends its analytics but does not make its own state current again, so the
    // nested levelEnd stands.
    EXPECT_EQ(CurrentIndex(), kLevelEnd);
}

TEST_F(FlowTest, NoStateIsReportedAndChangesNothing) {
    BuildFlowScene();
    RunFrames(1);
    journal.clear();
    // A null request is logged as an error and leaves the current state alone.
    control->ChangeGameStateTo(nullptr);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(CurrentIndex(), kMenuIdle);
    EXPECT_FALSE(LinesOf(engine::LogType::Error).empty());
}

TEST_F(FlowTest, MissingStateReferenceIsReportedInsteadOfCrashing) {
    BuildFlowScene();
    // Cleared before the first tick, so initialization is entered normally and its step to
    // menuIdle finds no state. The machine stays in initialization and logs an error.
    control->menuIdle = nullptr;
    RunFrames(1);
    EXPECT_EQ(journal, (Journal{"enter 0", "list 0"}));
    EXPECT_EQ(CurrentIndex(), kInitialization);
    EXPECT_FALSE(LinesOf(engine::LogType::Error).empty());
}

// A failure inside an entry list ends that list and the rest of the state change, the nested
// changes it was part of included; the machine stays in the state made current.
struct FailingListCase {
    const char* name;
    int failingList;  // state whose entry list fails
    bool tapToStart;  // the failure happens in the tap-to-start chain rather than on the first tick
    // Journal from the first tick, or from the tap when tapToStart is set.
    Journal expected;
    int stateAfter;
};

class FailingSubscriberTest : public FlowTest, public testing::WithParamInterface<FailingListCase> {};

TEST_P(FailingSubscriberTest, EndsTheStateChangeInTheStateMadeCurrent) {
    const FailingListCase& c = GetParam();
    BuildFlowScene();
    // Added after the scene's own journal listener, so "list N" is still written before the throw.
    // The second subscriber must never run, which is why its text appears in no expected journal.
    states[c.failingList]->actionOnStateTrigger.Add([] { throw std::runtime_error("broken subscriber"); });
    states[c.failingList]->actionOnStateTrigger.Add([this] { journal.push_back("after the failure"); });
    RunFrames(1);
    if (c.tapToStart) {
        ASSERT_EQ(CurrentIndex(), kMenuIdle);
        journal.clear();
        // The exception does not reach this caller; it ends the change and turns up in the log
        // instead.
        control->ChangeGameStateTo(control->gameStart.get());
    }
    EXPECT_EQ(journal, c.expected);
    EXPECT_EQ(CurrentIndex(), c.stateAfter);
    EXPECT_FALSE(LinesOf(engine::LogType::Exception).empty());
}

// The cases stop the chain at different depths. In the last one gamePlay's list fails inside
// levelStart's step, so "started" is missing: the failure also ends the outer change that would
// have sent it.
INSTANTIATE_TEST_SUITE_P(
    StateChange, FailingSubscriberTest,
    testing::Values(FailingListCase{"Initialization", kInitialization, false, {"enter 0", "list 0"}, kInitialization},
                    FailingListCase{"MenuIdle", kMenuIdle, false, {"enter 0", "list 0", "enter 1", "list 1"}, kMenuIdle},
                    FailingListCase{"GameStart", kGameStart, true, {"enter 2", "list 2"}, kGameStart},
                    FailingListCase{"GamePlayBeforeStartAnalytics",
                                    kGamePlay,
                                    true,
                                    {"enter 2", "list 2", "enter 3", "list 3", "enter 4", "list 4"},
                                    kGamePlay}),
    [](const testing::TestParamInfo<FailingListCase>& info) { return std::string(info.param.name); });

TEST_F(FlowTest, FailingPanelStepEndsTheStateChange) {
    BuildFlowScene();
    // The throwing subscriber follows the journal's own, so "enter 0" is recorded. "list 0" is
    // absent because the index announcement comes before the entry list, yet the state is already
    // current.
    control->actionOnNewStateIndex.Add([](int) { throw std::runtime_error("broken panel"); });
    RunFrames(1);
    EXPECT_EQ(journal, (Journal{"enter 0"}));
    EXPECT_EQ(CurrentIndex(), kInitialization);
}

TEST_F(FlowTest, StartHookHandsTheStatePanelsToTheirControllerAndEachEntryShowsItsPanel) {
    UiPanelsControlAccordingToStates* panels = nullptr;
    std::vector<engine::SceneObject*> panelObjects;
    BuildFlowScene({}, [&] {
        auto* ui = engine::SceneObject::Create("UI");
        panels = ui->AddComponent<UiPanelsControlAccordingToStates>();
        panels->statePanelsHolder = engine::SceneObject::Create("Panels", ui);
        // Creates the panels in state order, so panel i belongs to state i.
        for (int i = 0; i < 7; ++i)
            panelObjects.push_back(
                engine::SceneObject::Create("Panel" + std::to_string(i), panels->statePanelsHolder.get()));
    });
    std::vector<bool> menuPanelShownAtEntry;
    // Samples the panel from within the entry list, proving that it is shown before the list's
    // subscribers run.
    states[kMenuIdle]->actionOnStateTrigger.Add(
        [&] { menuPanelShownAtEntry.push_back(panelObjects[kMenuIdle]->activeSelf()); });
    RunFrames(1);
    EXPECT_EQ(panels->gameStatesControl.get(), control);
    EXPECT_EQ(panels->panelStates.size(), 7u);
    EXPECT_EQ(menuPanelShownAtEntry, std::vector<bool>{true});

    control->ChangeGameStateTo(control->gameStart.get());
    // The tap passes through states 2 and 3 to 4, so just the gamePlay panel may be left active.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(panelObjects[i]->activeSelf(), i == kGamePlay) << "panel " << i;
}

// Starts in menuIdle with an empty journal, so what is recorded afterwards comes from the test's
// own changes.
class DelayedEntryTest : public FlowTest {
protected:
    void SetUp() override {
        BuildFlowScene();
        RunFrames(1);
        journal.clear();
    }
};

TEST_F(DelayedEntryTest, ZeroDelayEntersOnALaterFrame) {
    // A delay of zero still does not enter within the call; the change waits for the next frame.
    control->ChangeGameStateToDelayed(control->levelEnd.get(), 0.f);
    EXPECT_TRUE(journal.empty());
    RunFrames(1);
    EXPECT_EQ(journal, (Journal{"enter 6", "list 6"}));
}

TEST_F(DelayedEntryTest, DelayCountsScaledSeconds) {
    control->ChangeGameStateToDelayed(control->levelEnd.get(), 1.f);
    // Checks both sides of the 1 s delay: nothing at 0.95 s, entered by 1.05 s.
    RunSeconds(0.95);
    EXPECT_TRUE(journal.empty());
    RunSeconds(0.1);
    EXPECT_EQ(journal, (Journal{"enter 6", "list 6"}));
}

TEST_F(DelayedEntryTest, FrozenTimeHoldsDelayedEntriesUntilUnfrozen) {
    control->ChangeGameStateToDelayed(control->levelResult.get(), 0.5f);
    control->ChangeGameStateToDelayed(control->levelEnd.get(), 1.f);
    // Scaled time stands at 0.25 s when frozen, and the 3 frozen seconds add nothing. After
    // unfreezing it reaches 0.45 s, still short of 0.5; then 0.55 s, past levelResult; then 1.05
    // s, past levelEnd.
    RunSeconds(0.25);
    management->TimeFreeze();
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    RunSeconds(3.0);
    EXPECT_TRUE(journal.empty());
    management->TimeUnFreeze();
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    RunSeconds(0.2);
    EXPECT_TRUE(journal.empty()) << "the frozen seconds must not count";
    RunSeconds(0.1);
    EXPECT_EQ(journal, (Journal{"enter 5", "list 5", "completed"}));
    RunSeconds(0.5);
    EXPECT_EQ(journal, (Journal{"enter 5", "list 5", "completed", "enter 6", "list 6"}));
}

TEST_F(DelayedEntryTest, DelayedEntryIsNotCancelledByLaterChanges) {
    control->ChangeGameStateTo(control->gameStart.get());
    control->ChangeGameStateToDelayed(control->levelEnd.get(), 1.f);
    // Going back to menuIdle leaves the pending levelEnd in place, so code that retries a level
    // must expect the old delayed entry to arrive.
    control->ChangeGameStateTo(control->menuIdle.get());  // retry in place
    journal.clear();
    RunSeconds(1.1);
    EXPECT_EQ(journal, (Journal{"enter 6", "list 6"}));
}

TEST_F(DelayedEntryTest, DelayedEntriesStopWithTheScene) {
    control->ChangeGameStateToDelayed(control->levelEnd.get(), 0.5f);
    // Loading another scene drops the pending change. The control pointer belongs to the old scene
    // and is not used after this.
    LoadTestScene([] {}, "Other");
    RunSeconds(1.0);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
