/*
 * Stops play by zeroing the time scale, turning touch off and hiding the game's widgets, then puts
 * back what it saved on the way in. Pause fills timeScaleBefore_, touchBefore_ and putAway_, and
 * Resume uses them, so the two work as a pair; paused_ makes a repeated call of either do nothing.
 * The switch captions are read from the audio and screen settings, so no copy of those settings is
 * kept here.
 */
#include "flow/pause_menu.h"

#include <string>

#include "engine/app/application.h"
#include "engine/camera/screen.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "flow/audio_switches.h"
#include "flow/ui_buttons_functions.h"
#include "input/input_mouse_system.h"

engine::Handle<PauseMenu> PauseMenu::instance;
ENGINE_STATIC_RESET({ PauseMenu::instance = nullptr; });

namespace {
void SetCaption(const engine::Handle<engine::Text>& caption, const char* what, bool on) {
    if (caption) caption->text = std::string(what) + (on ? ": ON" : ": OFF");
}
}  // namespace

void PauseMenu::OnCreate() { instance = this; }

void PauseMenu::OnStart() {
    if (pausePanel) pausePanel->SetActive(false);
    ShowSwitches();
}

void PauseMenu::OnTick() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        if (paused_) Resume();
        else Pause();
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::F11)) ToggleFullScreen();
    // Read again on each paused tick, so a caption also follows a setting changed outside this
    // menu.
    if (paused_) ShowSwitches();
}

void PauseMenu::Pause() {
    if (paused_) return;
    paused_ = true;
    // Must be read before the next line: a game running at 0.5 goes back to 0.5, not to 1.
    timeScaleBefore_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.f);
    // Taps on the panel must not reach the board under it.
    InputMouseSystem* touch = InputMouseSystem::instance.get();
    // Remembered so that Resume does not turn touch on in a state that had it off.
    touchBefore_ = touch && touch->TouchEnabledOrNot();
    if (touchBefore_) touch->TouchDisable();
    ShowGameUi(false);
    if (pausePanel) pausePanel->SetActive(true);
    ShowSwitches();
}

void PauseMenu::ShowGameUi(bool shown) {
    if (shown) {
        for (const auto& o : putAway_)
            if (o) o->SetActive(true);
        putAway_.clear();
        return;
    }
    if (!gameUiRoot) return;
    // Only children active now are recorded, so widgets that were already hidden stay hidden after
    // Resume. The panel is left out as it may sit under the same root.
    for (const auto& child : gameUiRoot->children())
        if (child.get() != pausePanel.get() && child->activeSelf()) putAway_.push_back(child.get());
    for (const auto& o : putAway_) o->SetActive(false);
}

void PauseMenu::Resume() {
    if (!paused_) return;
    paused_ = false;
    engine::Time::SetTimeScale(timeScaleBefore_);
    if (InputMouseSystem* touch = InputMouseSystem::instance.get(); touch && touchBefore_) touch->TouchEnable();
    if (pausePanel) pausePanel->SetActive(false);
    ShowGameUi(true);
}

void PauseMenu::RestartLevel() {
    // Comes first so that the retry starts with the time scale, touch and widgets of play, not
    // those of the pause.
    Resume();
    UiButtonsFunctions* buttons = UiButtonsFunctions::instance.get();
    if (!buttons) {
        engine::Log::Error("Restart level: no UiButtonsFunctions in the scene");
        return;
    }
    buttons->ButtonRetry();
}

void PauseMenu::Quit() { engine::Application::Quit(); }

void PauseMenu::ToggleMusic() {
    if (AudioSwitches::IsMusicEnabled()) AudioSwitches::DisableMusic();
    else AudioSwitches::EnableMusic();
    ShowSwitches();
}

void PauseMenu::ToggleSound() {
    if (AudioSwitches::IsSoundFXEnabled()) AudioSwitches::DisableSoundFX();
    else AudioSwitches::EnableSoundFX();
    ShowSwitches();
}

void PauseMenu::ToggleFullScreen() {
    engine::Screen::SetFullScreen(!engine::Screen::fullScreen());
    ShowSwitches();
}

void PauseMenu::ShowSwitches() {
    SetCaption(musicCaption, "MUSIC", AudioSwitches::IsMusicEnabled());
    SetCaption(soundCaption, "SOUND", AudioSwitches::IsSoundFXEnabled());
    SetCaption(fullScreenCaption, "FULL SCREEN", engine::Screen::fullScreen());
}
