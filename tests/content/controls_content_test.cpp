/*
 * Runs the pause menu, the sound switches and the menu notices in a built scene of two levels, and
 * checks the state they share: time scale, touch, stored preferences and captions. Build loads the
 * scene, gives it two frames and then picks up the objects that the tests press and read. Key
 * presses go through the scripted input, while other tests call the menu directly.
 */
#include "content/controls_content.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "content/game_scene_recipe.h"
#include "engine/audio/audio_system.h"
#include "engine/camera/screen.h"
#include "engine/core/time.h"
#include "engine/input/scripted_input.h"
#include "engine/prefs/preference_store.h"
#include "flow/audio_switches.h"
#include "flow/game_management_main.h"
#include "flow/game_states_control.h"
#include "flow/menu_notices.h"
#include "flow/pause_menu.h"
#include "flow/ui_buttons_functions.h"
#include "input/input_mouse_system.h"
#include "puzzle/level_file_parser.h"
#include "support/engine_fixture.h"

namespace content {
namespace {

using engine::PreferenceStore;

// The layout is the same for every name, so in these tests only the name tells two levels apart.
puzzle::LevelData Level(const char* name) {
    const std::string text = std::string("name = ") + name +
                             "\nwater:\n. . D\n. . .\nS . .\nice:\n. . .\na a b\n. . .\n";
    return *puzzle::LevelFileParser::Parse(text, "controls.level").level;
}

class ControlsTest : public testing_support::EngineTest {
protected:
    // Must come first in a test: the pointers below stay null until the scene has been loaded and
    // has run its frames.
    void Build() {
        LoadTestScene([&] { built = GameSceneRecipe::Build({Level("North Wind"), Level("Last Floe")}); },
                      GameSceneRecipe::kSceneName);
        RunFrames(2);
        states = GameStatesControl::instance.get();
        menu = PauseMenu::instance.get();
        notices = built.sceneRoot->GetComponentInChildren<MenuNotices>(true);
    }
    // Runs frames until the script is finished. That works at time scale 0 too, which the second
    // Escape needs in order to end a pause.
    void Key(engine::KeyCode key) {
        finger.KeyTap(key);
        while (!finger.done()) RunFrames(1);
    }
    // Moves on to the next level and opens its menu, as NEXT LEVEL does.
    void NextLevelsMenu() {
        states->ChangeGameStateTo(states->gameStart.get());
        RunFrames(2);
        // Comes before the change to menuIdle, so that the menu opens with the new level already
        // current.
        GameManagementMain::instance->NextLevelUpdate();
        states->ChangeGameStateTo(states->menuIdle.get());
        RunFrames(1);
    }
    // An empty handle gives a text that no caption has, so a missing caption shows up as a
    // readable mismatch.
    std::string Caption(const engine::Handle<engine::Text>& text) const { return text ? text->text : "(none)"; }

    GameSceneObjects built;
    GameStatesControl* states = nullptr;
    PauseMenu* menu = nullptr;
    MenuNotices* notices = nullptr;
    engine::ScriptedInput finger;
};

using AudioSwitchesTest = testing_support::EngineTest;

TEST_F(AudioSwitchesTest, StoredOneMeansOffAndZeroOrNothingMeansOn) {
    struct Case {
        std::optional<int> stored;
        bool on;
    };
    // Only 0 and an absent key mean on. The 2 shows that other values than 1 count as off as well.
    for (const Case& c : {Case{std::nullopt, true}, Case{0, true}, Case{1, false}, Case{2, false}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        // Clears what the case before stored, so that absent really is absent.
        PreferenceStore::DeleteAll();
        if (c.stored) {
            PreferenceStore::SetInt("GAME_MUSIC_CONTROLLER", *c.stored);
            PreferenceStore::SetInt("GAME_SOUNDFX_CONTROLLER", *c.stored);
        }
        EXPECT_EQ(AudioSwitches::IsMusicEnabled(), c.on);
        EXPECT_EQ(AudioSwitches::IsSoundFXEnabled(), c.on);
    }
    AudioSwitches::DisableMusic();
    AudioSwitches::EnableSoundFX();
    // The stored number is the reverse of the switch: off writes 1, on writes 0. The default of -1
    // tells a missing key from a stored 0.
    EXPECT_EQ(PreferenceStore::GetInt("GAME_MUSIC_CONTROLLER", -1), 1);
    EXPECT_EQ(PreferenceStore::GetInt("GAME_SOUNDFX_CONTROLLER", -1), 0);
}

TEST_F(ControlsTest, EscapePausesTimeAndTouchAndEscapeAgainGivesBothBack) {
    Build();
    states->ChangeGameStateTo(states->gameStart.get());
    RunFrames(3);
    ASSERT_TRUE(InputMouseSystem::instance->TouchEnabledOrNot());
    Key(engine::KeyCode::Escape);
    ASSERT_TRUE(menu->paused());
    EXPECT_TRUE(menu->pausePanel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_FALSE(InputMouseSystem::instance->TouchEnabledOrNot()) << "taps on the panel would reach the board";
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(menu->paused());
    EXPECT_FALSE(menu->pausePanel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_TRUE(InputMouseSystem::instance->TouchEnabledOrNot());
}

TEST_F(ControlsTest, PausingInTheMenuLeavesTouchOffAfterResume) {
    Build();
    ASSERT_FALSE(InputMouseSystem::instance->TouchEnabledOrNot());
    // Touch is already off in the menu. Resume must bring back what Pause found, not simply switch
    // touch on, or taps would reach the board behind the menu.
    menu->Pause();
    menu->Resume();
    EXPECT_FALSE(InputMouseSystem::instance->TouchEnabledOrNot());
}

TEST_F(ControlsTest, RestartLevelResumesAndRestartsTheScene) {
    Build();
    int restarts = 0;
    UiButtonsFunctions::instance->actionOnSceneRestart.Add([&] { ++restarts; });
    states->ChangeGameStateTo(states->gameStart.get());
    RunFrames(3);
    // Paused first, so the restart has to put the time scale back to 1 itself; otherwise the new
    // try would stand still.
    menu->Pause();
    menu->RestartLevel();
    EXPECT_FALSE(menu->paused());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(restarts, 1) << "the level was not restarted";
}

TEST_F(ControlsTest, TheSwitchesFlipWhatIsStoredAndTheirCaptionsSayIt) {
    Build();
    menu->Pause();
    EXPECT_EQ(Caption(menu->musicCaption), "MUSIC: ON");
    menu->ToggleMusic();
    menu->ToggleSound();
    EXPECT_FALSE(AudioSwitches::IsMusicEnabled());
    EXPECT_FALSE(AudioSwitches::IsSoundFXEnabled());
    EXPECT_EQ(Caption(menu->musicCaption), "MUSIC: OFF");
    EXPECT_EQ(Caption(menu->soundCaption), "SOUND: OFF");
    menu->ToggleMusic();
    EXPECT_EQ(Caption(menu->musicCaption), "MUSIC: ON");

    // The key works while the menu is paused, and the caption follows it just as it follows the
    // menu's own switch.
    Key(engine::KeyCode::F11);
    EXPECT_TRUE(engine::Screen::fullScreen());
    EXPECT_EQ(Caption(menu->fullScreenCaption), "FULL SCREEN: ON");
    menu->ToggleFullScreen();
    EXPECT_FALSE(engine::Screen::fullScreen());
}

TEST_F(ControlsTest, TheMenuNamesTheLevelUnderItsNumber) {
    Build();
    ASSERT_EQ(notices->levelNameTexts.size(), 2u) << "one under each level number";
    for (const auto& text : notices->levelNameTexts) EXPECT_EQ(Caption(text), "North Wind");
    NextLevelsMenu();
    EXPECT_EQ(Caption(notices->levelNameTexts.front()), "Last Floe");
}

TEST_F(ControlsTest, PassingTheLastLevelShowsTheStartAgainNoticeOnce) {
    Build();
    EXPECT_FALSE(notices->levelsStartAgainNotice->activeSelf());
    NextLevelsMenu();  // level 2, the last
    EXPECT_FALSE(notices->levelsStartAgainNotice->activeSelf());
    // Two levels exist, so number 3 wraps round to the first, as the name below confirms. Number 4
    // wraps to the second, but the notice has been given by then.
    NextLevelsMenu();  // level 3: the first layout again
    EXPECT_TRUE(notices->levelsStartAgainNotice->activeSelf());
    EXPECT_EQ(Caption(notices->levelNameTexts.front()), "North Wind");
    NextLevelsMenu();
    EXPECT_FALSE(notices->levelsStartAgainNotice->activeSelf()) << "the notice is shown once";
    EXPECT_FALSE(notices->noAudioDeviceNotice->activeSelf()) << "the silent backend lacks no device";
}

// A backend that meant to make sound and found no device.
class DevicelessBackend : public engine::SilentAudioBackend {
public:
    // The only difference from the silent backend, which makes no sound either but does not count
    // as lacking a device.
    bool missingDevice() const override { return true; }
};

TEST_F(ControlsTest, WithoutAnAudioDeviceTheScreenSaysSoundIsOff) {
    // Installed before Build, so that the scene comes up with the device already missing.
    engine::AudioSystem::current().SetBackend(std::make_unique<DevicelessBackend>());
    Build();
    ASSERT_TRUE(notices->noAudioDeviceNotice);
    // Asks for the parents to be active as well, so the notice is really on the screen.
    EXPECT_TRUE(notices->noAudioDeviceNotice->activeInHierarchy());
    engine::Text* text = notices->noAudioDeviceNotice->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "SOUND OFF: NO AUDIO DEVICE");
}

}  // namespace
}  // namespace content
