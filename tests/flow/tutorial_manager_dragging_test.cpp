/*
 * Checks a tutorial hand that is shown during play on one level until the player touches the
 * screen. The first touch that counts stores a done flag under a key made from the level index,
 * reports completion and hides the hand after a delay. Stored preferences and the scene are set up
 * first, one frame brings the machine to play, and touches are then sent by invoking the touch
 * event directly.
 */
#include <gtest/gtest.h>

#include "engine/prefs/preference_store.h"
#include "flow/tutorial_manager_dragging.h"
#include "flow_test_scene.h"
#include "input/input_mouse_system.h"

using engine::PreferenceStore;
using namespace flow_test;

namespace {

// The state machine with the touch system and a tutorial on level index 0 (auto start armed,
// so the first frame runs on to play).
class TutorialTest : public FlowTest {
protected:
    void Build(int levelIndexDisplayed) {
        // Has to be stored before the scene is built for the first frame to run through to play.
        PreferenceStore::SetInt("autoGameStartAtMenuIdle", 1);
        FlowSceneSettings settings;
        settings.levelIndexDisplayed = levelIndexDisplayed;
        settings.usePreferenceStore = false;
        BuildFlowScene(settings, [this] {
            engine::SceneObject::Create("Input")->AddComponent<InputMouseSystem>();
            hand = engine::SceneObject::Create("Hand");
            tutorial = engine::SceneObject::Create("Tutorial")->AddComponent<TutorialManagerDragging>();
            tutorial->tutInitialHolder = hand;
            tutorial->tutIndex = 0;
            tutorial->turnOffDelay = 0.5f;
        });
        // Added before any frame runs, so no completion can be missed.
        tutorial->actionOnTutCompletion.Add([this] { ++completions; });
    }
    void Touch() { InputMouseSystem::instance->actionTouchIn.Invoke(); }

    engine::SceneObject* hand = nullptr;
    TutorialManagerDragging* tutorial = nullptr;
    int completions = 0;
};

TEST_F(TutorialTest, OnAFreshInstallTheHandShowsOnItsLevelUntilTheFirstTouchThenHides) {
    Build(0);
    RunFrames(1);
    ASSERT_EQ(CurrentIndex(), kGamePlay);
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_FALSE(PreferenceStore::HasKey("tut0Done"));
    Touch();
    EXPECT_EQ(completions, 0) << "the tap that started play, in the frame the hand appeared";
    RunFrames(1);
    Touch();
    EXPECT_EQ(PreferenceStore::GetInt("tut0Done"), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(hand->activeSelf()) << "hidden only after the turn-off delay";
    // The two waits bracket the 0.5 s delay: still shown after 0.45 s, hidden after 0.55 s.
    RunSeconds(0.45);
    EXPECT_TRUE(hand->activeSelf());
    RunSeconds(0.1);
    EXPECT_FALSE(hand->activeSelf());
    // Tries both ways to complete, by touch and by direct call, after the tutorial is already
    // done.
    Touch();
    tutorial->GetTutorialDone(1.f);
    EXPECT_EQ(completions, 1) << "later touches complete nothing again";
    EXPECT_EQ(InputMouseSystem::instance->actionTouchIn.Count(), 0) << "it left the touch list";
}

TEST_F(TutorialTest, OnAnyOtherLevelTheHandStaysHidden) {
    // The tutorial belongs to index 0, so on index 1 a touch must not complete it either.
    Build(1);
    RunFrames(1);
    ASSERT_EQ(CurrentIndex(), kGamePlay);
    EXPECT_FALSE(hand->activeSelf());
    Touch();
    EXPECT_EQ(completions, 0);
}

TEST_F(TutorialTest, ADoneTutorialStaysHiddenAfterARestart) {
    PreferenceStore::SetInt("tut0Done", 1);  // left by an earlier run
    // Built after the flag is stored, so that the tutorial finds it when it starts.
    Build(0);
    RunFrames(1);
    ASSERT_EQ(CurrentIndex(), kGamePlay);
    EXPECT_EQ(tutorial->tutDone, 1);
    EXPECT_FALSE(hand->activeSelf());
    Touch();
    EXPECT_EQ(completions, 0);
}

TEST_F(TutorialTest, TheMenuHidesTheHandAndTheStorageKeyNamesTheLevel) {
    Build(0);
    EXPECT_EQ(TutorialManagerDragging::KeyFor(0), "tut0Done");
    EXPECT_EQ(TutorialManagerDragging::KeyFor(12), "tut12Done");
    // Called without running a frame, so the hand's changes come from these two methods and not
    // from a state change.
    tutorial->TutorialHandActivate();
    EXPECT_TRUE(hand->activeSelf());
    tutorial->MenuIdleBasicDeactivation();
    EXPECT_FALSE(hand->activeSelf());
}

}  // namespace
