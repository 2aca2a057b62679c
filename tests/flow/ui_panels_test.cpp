/*
 * Runs the whole level scene and checks the interface around it. Entering a state shows the panel
 * with the same index and hides the others, the level result selects success or failure panels,
 * and counters, health and money appear in texts and sliders. Further tests press the next and
 * retry buttons, both with a scene reload and with the scene kept, and follow the timed fades and
 * slides of a single panel. BuildScene must come first in a test, because the components are
 * reached through their static instances.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/screen.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "flow/game_management_main.h"
#include "flow/level_result_evaluation_system.h"
#include "flow/panel_game_state_script.h"
#include "flow/ui_buttons_functions.h"
#include "flow/ui_manage.h"
#include "flow/ui_panels_control_according_to_states.h"
#include "rescue/level_loop_scene_fixture.h"

using testing_support::LevelLoopSceneTest;

namespace {

class UiPanelsTest : public LevelLoopSceneTest {
protected:
    UiPanelsControlAccordingToStates* Panels() const { return UiPanelsControlAccordingToStates::instance.get(); }

    // Indices of the state panels that are active.
    std::vector<int> ActivePanels() const {
        // Collected in index order, so a comparison with a list of one index also proves that no
        // other panel is active.
        std::vector<int> active;
        for (size_t i = 0; i < Panels()->panelStates.size(); ++i)
            if (Panels()->panelStates[i]->activeSelf()) active.push_back(static_cast<int>(i));
        return active;
    }
    PanelGameStateScript* PanelScript(int index) const {
        return Panels()->panelStates[index]->GetComponent<PanelGameStateScript>();
    }
    std::string ShownLevelText() const {
        // Returns the first text that is visible through its whole parent chain, since texts on
        // hidden panels hold a number too. An empty string means that none is visible.
        for (const auto& text : UiManage::instance->levelNumberTexts)
            if (text && text->gameObject().activeInHierarchy()) return text->text;
        return "";
    }
};

TEST_F(UiPanelsTest, TheHolderGivesOnePanelPerStateAndMenuIdleShowsItsOwn) {
    BuildScene();
    EXPECT_EQ(Panels()->panelStates.size(), 7u);
    EXPECT_EQ(ActivePanels(), std::vector<int>{machine->menuIdle->index});
    EXPECT_EQ(ShownLevelText(), "LEVEL 1");
}

TEST_F(UiPanelsTest, AChainOfStatesInOneFrameEndsWithOnlyTheLastPanelShown) {
    BuildScene();
    std::vector<int> entered;
    machine->actionOnNewStateIndex.Add([&](int i) { entered.push_back(i); });
    TapToStart();
    // One tap passes through states 2, 3 and 4 at once. Each entry shows a panel, so the ones from
    // 2 and 3 must be gone again by the end.
    EXPECT_EQ(entered, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(ActivePanels(), std::vector<int>{machine->gamePlay->index});
    EXPECT_EQ(Panels()->panelStateCurrent.get(), Panels()->panelStates[4].get());
}

TEST_F(UiPanelsTest, ShowingThePanelAlreadyShownKeepsOnlyItActive) {
    BuildScene();
    // Switches on a second panel behind the system's back. Showing panel 1 must still hide it,
    // even though panel 1 is already the current one.
    Panels()->panelStates[2]->SetActive(true);
    PanelScript(1)->BlockTouch();
    Panels()->AppearPanelState(1);
    Panels()->AppearPanelState(1);
    EXPECT_EQ(ActivePanels(), std::vector<int>{1});
    EXPECT_FALSE(PanelScript(1)->imageTouchBlock->gameObject().activeSelf()) << "an instant show hides the block";
}

TEST_F(UiPanelsTest, AnIndexWithoutAPanelIsReportedAndChangesNothing) {
    BuildScene();
    Panels()->AppearPanelState(9);
    // Covers the index below the list as well as the one above it; each call adds one error line,
    // giving two.
    Panels()->AppearPanelState(-1);
    EXPECT_EQ(ActivePanels(), std::vector<int>{1});
    EXPECT_EQ(LinesOf(engine::LogType::Error).size(), 2u);
}

TEST_F(UiPanelsTest, TheLevelTextShowsTheDisplayedIndexPlusOne) {
    struct Case { int displayed; const char* text; };
    BuildScene();
    // The last case is the largest 32-bit int. Adding one must happen in a wider type to give
    // 2147483648 instead of overflowing.
    for (Case c : {Case{0, "LEVEL 1"}, Case{9, "LEVEL 10"}, Case{41, "LEVEL 42"},
                   Case{2147483647, "LEVEL 2147483648"}}) {
        GameManagementMain::instance->levelIndexDisplayed = c.displayed;
        UiManage::instance->LevelNumberTextsUpdate();
        for (const auto& text : UiManage::instance->levelNumberTexts) EXPECT_EQ(text->text, c.text);
    }
}

TEST_F(UiPanelsTest, TheResultSwitchesTheSuccessAndFailurePanels) {
    BuildScene();
    UiManage* ui = UiManage::instance.get();
    ASSERT_FALSE(ui->panelsSuccess.empty());
    ASSERT_FALSE(ui->panelsFail.empty());
    LevelResultEvaluationSystem::instance->SetLevelResultToSuccess();
    for (const auto& p : ui->panelsSuccess) EXPECT_TRUE(p->activeSelf());
    for (const auto& p : ui->panelsFail) EXPECT_FALSE(p->activeSelf());
    // Called after a success, so the test also proves that the success panels are taken down and
    // not just the failure panels added.
    ui->AppearFailPanels();
    for (const auto& p : ui->panelsSuccess) EXPECT_FALSE(p->activeSelf());
    for (const auto& p : ui->panelsFail) EXPECT_TRUE(p->activeSelf());
}

TEST_F(UiPanelsTest, MoneyTextsAndOptionalSlidersUpdate) {
    BuildScene();
    UiManage* ui = UiManage::instance.get();
    ui->SliderLevelCompletionUpdate(0.5f);  // absent: nothing happens
    auto* slider = root->AddComponent<engine::Slider>();
    ui->sliderPlayerHealth = slider;
    ui->SliderPlayerHealthCompletionUpdate(0.25f);
    EXPECT_EQ(slider->value(), 0.25f);
    // Borrows the title of a panel as the money text, so no extra text object is needed.
    auto* money = PanelScript(1)->textTitle.get();
    ui->dollarTexts = {money};
    ui->DollarTextsUpdate(1234.5f);
    EXPECT_EQ(money->text, "1234.5");
}

TEST_F(UiPanelsTest, NextLevelStoresTheNewIndexBeforeTheSceneReloads) {
    BuildScene(/*sceneRestartOnLevelTransition=*/true);
    int restarts = 0;
    UiButtonsFunctions::instance->actionOnSceneRestart.Add([&] { ++restarts; });
    // The handle turns false once its object is destroyed, which is how the test detects the
    // reload after the frames below.
    engine::Handle<GameStatesControl> before = machine;
    UiButtonsFunctions::instance->ButtonNextLevel();
    EXPECT_EQ(restarts, 1);
    // Read before any frame runs: the reloaded scene takes its index from the store, so the new
    // value must already be there.
    EXPECT_EQ(engine::PreferenceStore::GetInt("levelIndexDisplayed"), 1);
    RunFrames(2);
    EXPECT_FALSE(before) << "the scene was reloaded";
    EXPECT_EQ(GameManagementMain::instance->levelIndexDisplayed, 1);
}

TEST_F(UiPanelsTest, RetryReloadsWithoutChangingAnyCounter) {
    BuildScene(/*sceneRestartOnLevelTransition=*/true);
    engine::Handle<GameStatesControl> before = machine;
    UiButtonsFunctions::instance->ButtonRetry();
    RunFrames(2);
    EXPECT_FALSE(before);
    // No stored key at all, which is stronger than a stored 0: retry must not write the counter.
    EXPECT_FALSE(engine::PreferenceStore::HasKey("levelIndexDisplayed"));
    EXPECT_EQ(GameManagementMain::instance->levelIndexDisplayed, 0);
}

TEST_F(UiPanelsTest, NextLevelWithTheSceneKeptReentersMenuIdleInPlace) {
    BuildScene(/*sceneRestartOnLevelTransition=*/false);
    // Without auto start the next level stops in menu idle instead of chaining into play.
    GameManagementMain::instance->autoGameStartAtMenuIdleBool = false;
    engine::Handle<GameStatesControl> before = machine;
    TapToStart();
    RunFrames(1);
    // Solves the level so that the run reaches levelEnd; the wait that follows leaves time for the
    // states in between.
    SolveWith({0, 1, 2, 3});
    RunSeconds(4.5);
    ASSERT_EQ(CurrentStateTitle(), "levelEnd");
    UiButtonsFunctions::instance->ButtonNextLevel();
    // Checked before any frame, so the button itself performs the state change.
    EXPECT_EQ(CurrentStateTitle(), "menuIdle");
    RunFrames(2);
    EXPECT_TRUE(before) << "the same scene stays";
    EXPECT_EQ(ActivePanels(), std::vector<int>{machine->menuIdle->index});
    EXPECT_EQ(GameManagementMain::instance->levelIndexDisplayed, 1);
    EXPECT_EQ(ShownLevelText(), "LEVEL 2");

    // Already in menuIdle: the counters still advance, and no state is entered.
    int entries = 0;
    machine->actionOnNewStateIndex.Add([&](int) { ++entries; });
    // A second press while already in menu idle moves the index from 1 to 2, while the listener
    // must count no entry.
    UiButtonsFunctions::instance->ButtonNextLevel();
    EXPECT_EQ(entries, 0);
    EXPECT_EQ(GameManagementMain::instance->levelIndexDisplayed, 2);
}

TEST_F(UiPanelsTest, TheTouchBlockIsNeverFadedWithThePanel) {
    BuildScene();
    PanelGameStateScript* panel = PanelScript(1);
    ASSERT_TRUE(panel->imageTouchBlock);
    for (const auto& image : panel->imagesUnderPanel) EXPECT_NE(image.get(), panel->imageTouchBlock.get());
    EXPECT_FALSE(panel->textsUnderPanel.empty());
    // An alpha that differs from the 0.5 set below, so a block that was faded by mistake would be
    // noticed.
    panel->imageTouchBlock->color.a = 0.3f;
    panel->SetPanelTransparencyTo(0.5f);
    for (const auto& text : panel->textsUnderPanel) EXPECT_EQ(text->color.a, 0.5f);
    EXPECT_EQ(panel->imageTouchBlock->color.a, 0.3f);
}

TEST_F(UiPanelsTest, AFadeOutBlocksTouchWhileItRunsThenHidesThePanel) {
    BuildScene();
    PanelGameStateScript* panel = PanelScript(1);
    panel->PanelTransitionFadeOut();
    // One frame into the fade the block must be up; after another 0.55 s the panel and the block
    // are both off.
    RunFrames(1);
    EXPECT_TRUE(panel->imageTouchBlock->gameObject().activeSelf());
    RunSeconds(0.55);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_FALSE(panel->imageTouchBlock->gameObject().activeSelf());
    EXPECT_TRUE(Logged("Complete"));
    // The texts keep an alpha of 0 after the fade, so hiding the panel does not restore them.
    for (const auto& text : panel->textsUnderPanel) EXPECT_EQ(text->color.a, 0.f);
}

TEST_F(UiPanelsTest, SlidesMoveThePanelByTheScreenWidth) {
    BuildScene();
    PanelGameStateScript* panel = PanelScript(1);
    const float w = static_cast<float>(engine::Screen::width());
    panel->PanelTransitionLeftToIn();
    RunFrames(1);
    // After one frame the panel has left -w but not yet reached 0, so it enters from the left over
    // several frames.
    EXPECT_LT(panel->transform().localPosition().x, 0.f);
    EXPECT_GT(panel->transform().localPosition().x, -w);
    RunSeconds(0.55);
    EXPECT_EQ(panel->transform().localPosition().x, 0.f);
    EXPECT_TRUE(Logged("Complete2"));
    panel->PanelTransitionCenterToOut();
    RunSeconds(0.55);
    // Leaving goes to the right by exactly one screen width, after which the panel is switched
    // off.
    EXPECT_EQ(panel->transform().localPosition().x, w);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

}  // namespace
