#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/prefs/preference_store.h"
#include "flow/game_management_main.h"
#include "flow/level_result_evaluation_system.h"
#include "flow/pause_menu.h"
#include "flow/ui_buttons_functions.h"
#include "flow/ui_manage.h"
#include "rescue/level_loop_scene_fixture.h"

using testing_support::LevelLoopSceneTest;

namespace {

class RescueProgressKeeperTest : public LevelLoopSceneTest {
protected:
    // Plays the level on screen to the moment the character lands on the boat with the bear.
    void Rescue() {
        bool won = false;
        LevelResultEvaluationSystem::instance->actionLevelSuccess.Add([&] { won = true; });
        TapToStart();
        SolveWith({0, 1, 2, 3});
        for (int i = 0; i < 600 && !won; ++i) RunFrames(1);
        ASSERT_TRUE(won) << "the boat never reached the bear";
    }
    int Stored() const { return engine::PreferenceStore::GetInt("levelIndexDisplayed", -1); }
    int Shown() const { return GameManagementMain::instance->levelIndexDisplayed; }
    // A new start of the game: the scene built afresh from what is stored.
    void Relaunch() {
        engine().scenes().LoadSceneNow(0);
        RunFrames(1);
    }
};

TEST_F(RescueProgressKeeperTest, TheWinIsStoredWhenTheBoatHasTheBearAndTheLevelKeepsItsNumber) {
    BuildScene();
    TapToStart();
    RunFrames(30);
    EXPECT_EQ(Stored(), -1) << "nothing is stored before the rescue";
    Relaunch();
    Rescue();
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(Shown(), 0) << "the level on screen keeps its number until NEXT LEVEL";
}

TEST_F(RescueProgressKeeperTest, WhatFollowsAWinPlaysTheLevelAPlayerExpects) {
    struct Case {
        const char* after;
        std::function<void()> act;
        int shownNext;  // displayed index of the scene that follows
    };
    const Case cases[] = {
        {"quitting from the result and starting again", [] {}, 1},
        {"NEXT LEVEL", [] { UiButtonsFunctions::instance->ButtonNextLevel(); }, 1},
        {"RETRY", [] { UiButtonsFunctions::instance->ButtonRetry(); }, 0},
        {"RESTART LEVEL in the pause menu", [] { PauseMenu::instance->RestartLevel(); }, 0},
    };
    for (const Case& c : cases) {
        engine::PreferenceStore::DeleteAll();
        BuildScene();
        Rescue();
        c.act();
        RunFrames(2);
        if (std::string(c.after).starts_with("quitting")) Relaunch();
        EXPECT_EQ(Shown(), c.shownNext) << c.after;
        EXPECT_EQ(Stored(), 1) << c.after << ": the win stays stored";
        // The replayed level, won again, still leads on to the same next level, once.
        Relaunch();
        EXPECT_EQ(Shown(), 1) << c.after << ", then a new start";
    }
}

}  // namespace
