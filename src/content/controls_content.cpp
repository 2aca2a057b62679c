/*
 * Adds the pause controls and the menu's notices to a game scene that already has its state
 * panels. BuildControlsContent creates a PauseMenu and a MenuNotices object, then builds widgets
 * and connects them: clicks go to PauseMenu methods, while captions, labels and notice objects are
 * stored in fields of the two components for later updates. The existing panels are found by
 * searching the scene tree, so parts that depend on a missing panel are left out.
 */
#include "content/controls_content.h"

#include <vector>

#include "content/ui_widget_builder.h"
#include "content/wide_screen_anchor.h"
#include "engine/log/log.h"
#include "engine/ui/image.h"
#include "flow/game_state.h"
#include "flow/game_states_control.h"
#include "flow/menu_notices.h"
#include "flow/panel_game_state_script.h"
#include "flow/pause_menu.h"
#include "flow/ui_manage.h"

namespace content {
namespace {
using engine::Color;
using engine::SceneObject;
using engine::Vector2;

// Designer values of the controls.
constexpr Color kPauseShade{0.02f, 0.06f, 0.12f, 0.93f};
constexpr Color kPauseButton{0.10f, 0.20f, 0.35f, 0.85f};
constexpr Color kResume{0.20f, 0.70f, 0.35f};
constexpr Color kRestart{0.85f, 0.55f, 0.15f};
constexpr Color kSetting{0.22f, 0.42f, 0.66f};
constexpr Color kQuit{0.70f, 0.22f, 0.22f};
constexpr Color kNotice{0.10f, 0.20f, 0.35f, 0.85f};
constexpr Vector2 kPanelButtonSize{400.f, 84.f};
constexpr int kPanelButtonFont = 34;

// The names tests find the controls by.
constexpr const char* kPauseButtonName = "PauseButton";
constexpr const char* kPausePanelName = "PausePanel";

// Panel buttons share one size, font and horizontal centre and differ only in height. The button
// is returned so the caller can attach its click and, for the settings, take its caption.
engine::Button* PanelButton(SceneObject* panel, const char* name, const char* caption, float y, Color color) {
    return ButtonWidget(panel, name, caption, {0.5f, y}, color, kPanelButtonSize, kPanelButtonFont);
}

SceneObject* BuildPausePanel(SceneObject* uiRoot, PauseMenu& menu) {
    SceneObject* panel = SceneObject::Create(kPausePanelName, uiRoot);
    panel->AddComponent<engine::RectTransform>()->Stretch();
    panel->AddComponent<engine::Image>()->color = kPauseShade;  // takes every tap the buttons don't
    Label(panel, "Title", "PAUSED", {0.5f, 0.84f}, {420.f, 90.f}, 60);
    PanelButton(panel, "ResumeButton", "RESUME", 0.70f, kResume)->onClick.Add(&menu, &PauseMenu::Resume);
    PanelButton(panel, "RestartButton", "RESTART LEVEL", 0.60f, kRestart)->onClick.Add(&menu, &PauseMenu::RestartLevel);
    auto* music = PanelButton(panel, "MusicButton", "MUSIC", 0.47f, kSetting);
    music->onClick.Add(&menu, &PauseMenu::ToggleMusic);
    auto* sound = PanelButton(panel, "SoundButton", "SOUND", 0.37f, kSetting);
    sound->onClick.Add(&menu, &PauseMenu::ToggleSound);
    auto* full = PanelButton(panel, "FullScreenButton", "FULL SCREEN", 0.27f, kSetting);
    full->onClick.Add(&menu, &PauseMenu::ToggleFullScreen);
    PanelButton(panel, "QuitButton", "QUIT", 0.14f, kQuit)->onClick.Add(&menu, &PauseMenu::Quit);
    // The three settings hand their captions to the menu so it can rewrite them when a setting
    // changes. The words given above name the setting but not its state.
    menu.musicCaption = CaptionOf(*music);
    menu.soundCaption = CaptionOf(*sound);
    menu.fullScreenCaption = CaptionOf(*full);
    // Hidden last, after the children are in place; the panel is returned inactive and the caller
    // stores it as the menu's pausePanel.
    panel->SetActive(false);
    return panel;
}

// Makes a two-line notice, returned hidden. The lines are centred at 0.72 and 0.28 of the 96-unit
// box, about 42 units apart, which just fits their height of 40.
SceneObject* Notice(SceneObject* parent, const char* name, const char* first, const char* second, float y) {
    SceneObject* o = SceneObject::Create(name, parent);
    Rect(o, {0.5f, y}, {460.f, 96.f});
    auto* image = o->AddComponent<engine::Image>();
    image->color = kNotice;
    // The notice is for reading only, so its background must not catch a tap meant for the panel
    // behind it.
    image->raycastTarget = false;
    Label(o, "First", first, {0.5f, 0.72f}, {480.f, 40.f}, 30);
    Label(o, "Second", second, {0.5f, 0.28f}, {480.f, 40.f}, 26);
    o->SetActive(false);
    return o;
}

// Creation hooks have not run yet while the recipe builds: components are found in the tree.
SceneObject* MenuPanel(const SceneObject& root) {
    const GameStatesControl* machine = root.GetComponentInChildren<GameStatesControl>(true);
    GameState* menu = machine ? machine->menuIdle.get() : nullptr;
    PanelGameStateScript* panel = menu ? menu->panelOfThisState.get() : nullptr;
    // Null when the state machine, its menu state or that state's panel is absent; the caller then
    // builds neither of the menu's notices.
    return panel ? &panel->gameObject() : nullptr;
}

}  // namespace

void BuildControlsContent(const GameSceneObjects& built) {
    SceneObject* root = built.sceneRoot.get();
    SceneObject* uiRoot = built.uiRoot.get();
    // Both roots are needed: one holds the PauseMenu and MenuNotices objects, the other the button
    // and panel. The check comes before anything is created, so a failed call leaves the scene as
    // it was.
    if (!root || !uiRoot) {
        engine::Log::Error("Controls: the game scene has no root or UI root; no pause panel");
        return;
    }
    auto* menu = SceneObject::Create("PauseMenu", root)->AddComponent<PauseMenu>();
    auto* notices = SceneObject::Create("MenuNotices", root)->AddComponent<MenuNotices>();

    // Under every level number, the level's name.
    if (const UiManage* ui = root->GetComponentInChildren<UiManage>(true)) {
        // Each number's parent is taken as the panel to label. Numbers that are unset or have no
        // parent are skipped, so levelNameTexts can be shorter than levelNumberTexts and their
        // indexes need not match.
        for (const auto& number : ui->levelNumberTexts) {
            SceneObject* panel = number ? number->gameObject().parentObject() : nullptr;
            if (panel) notices->levelNameTexts.push_back(Label(panel, "LevelName", "", {0.5f, 0.82f}, {500.f, 40.f}, 30));
        }
    }
    if (SceneObject* menuPanel = MenuPanel(*root)) {
        notices->levelsStartAgainNotice =
            Notice(menuPanel, "LevelsStartAgainNotice", "EVERY BEAR RESCUED!", "THE LEVELS START AGAIN", 0.735f);
        // On the menu just above TAP TO START, where it is read before play: the banner takes the
        // bottom edge there, and in play and at the level's end the figures take this place.
        engine::Text* noAudio =
            Label(menuPanel, "NoAudioDeviceNotice", "SOUND OFF: NO AUDIO DEVICE", {0.5f, 0.155f}, {420.f, 30.f}, 20);
        AnchorForScreenShape(&noAudio->gameObject(), {0.5f, 0.155f}, 0.19f);
        // The notices keep the label's object, not its text, so the message is shown or hidden by
        // switching that object.
        noAudio->gameObject().SetActive(false);
        notices->noAudioDeviceNotice = &noAudio->gameObject();
    }

    // Last, so they lie over the state panels.
    auto* pause = ButtonWidget(uiRoot, kPauseButtonName, "II", {0.92f, 0.955f}, kPauseButton, {64.f, 64.f}, 32);
    pause->onClick.Add(menu, &PauseMenu::Pause);
    // Built after the pause button, so as a later child of the same root it covers that button
    // while open, and its full-screen shade takes the taps there.
    menu->pausePanel = BuildPausePanel(uiRoot, *menu);
    menu->gameUiRoot = uiRoot;
}

}  // namespace content
