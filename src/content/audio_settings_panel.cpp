/*
 * Builds the settings panel in code and keeps its two toggles in step with the AudioManager.
 * BuildAudioSettings lays out the widgets, fills the component's fields and wires the open and
 * close buttons. A toggle's change goes to its handler, which switches the manager and then calls
 * Refresh to draw both rows from the manager's state. The manager is thus the one source of truth,
 * and the panel keeps no on/off state of its own.
 */
#include "content/audio_settings_panel.h"

#include "content/sound_cues.h"
#include "content/ui_widgets.h"
#include "engine/log/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "services/audio/audio_manager.h"

using com::velmor::gameplay::service::AudioManager;
using engine::SceneObject;
using engine::Vector2;

namespace content {
namespace {

using namespace widgets;

// Over the state panels, under an ad.
constexpr int kSettingsSortingOrder = 50;
constexpr engine::Color kDim{0.f, 0.f, 0.f, 0.55f};
constexpr engine::Color kBox{0.10f, 0.20f, 0.35f, 0.95f};
constexpr engine::Color kToggleOff{0.35f, 0.38f, 0.42f};
constexpr engine::Color kCheck{0.20f, 0.70f, 0.35f};
constexpr engine::Color kSettingsButton{0.15f, 0.45f, 0.75f};
constexpr engine::Color kCloseButton{0.85f, 0.55f, 0.15f};

// The two parts of a row the panel needs later: the toggle to listen to, and the mark to show or
// hide.
struct ToggleRow {
    engine::Toggle* toggle;
    SceneObject* check;
};

// The toggle sits on the box and the mark is the box's child, so hiding the mark leaves the box
// visible and touchable.
ToggleRow ToggleWidget(SceneObject* parent, const char* name, const char* caption, float y) {
    SceneObject* row = SceneObject::Create(name, parent);
    Rect(row, {0.5f, y}, {440.f, 100.f});
    Label(row, "Caption", caption, {0.35f, 0.5f}, {260.f, 90.f}, 40);
    SceneObject* box = SceneObject::Create("Box", row);
    Rect(box, {0.85f, 0.5f}, {90.f, 90.f});
    box->AddComponent<engine::Image>()->color = kToggleOff;
    auto* toggle = box->AddComponent<engine::Toggle>();
    SceneObject* check = SceneObject::Create("Check", box);
    Rect(check, {0.5f, 0.5f}, {60.f, 60.f});
    auto* mark = check->AddComponent<engine::Image>();
    mark->color = kCheck;
    // The mark covers the middle of the box and would otherwise take the touches meant for the
    // toggle.
    mark->raycastTarget = false;
    return {toggle, check};
}

}  // namespace

// The handlers are bound here, so the toggle fields must be set before the component starts; a
// toggle missing at that point is never listened to.
void AudioSettingsPanel::OnStart() {
    if (musicToggle) musicToggle->onValueChanged.Add(this, &AudioSettingsPanel::OnMusicToggled);
    if (soundToggle) soundToggle->onValueChanged.Add(this, &AudioSettingsPanel::OnSoundToggled);
    Refresh();
}

// Catches changes made to the audio switches while the panel was closed.
void AudioSettingsPanel::OnEnable() { Refresh(); }

// Without an AudioManager both rows show as on. The toggles are set without notifying, since a
// notification would call the handlers, which call Refresh again.
void AudioSettingsPanel::Refresh() {
    const AudioManager* audio = AudioManager::Instance.get();
    const bool music = !audio || audio->IsMusicEnabled();
    const bool sound = !audio || audio->IsSoundFXEnabled();
    if (musicToggle) musicToggle->SetIsOnWithoutNotify(music);
    if (soundToggle) soundToggle->SetIsOnWithoutNotify(sound);
    if (musicCheck) musicCheck->SetActive(music);
    if (soundCheck) soundCheck->SetActive(sound);
}

void AudioSettingsPanel::Open() { gameObject().SetActive(true); }
void AudioSettingsPanel::Close() { gameObject().SetActive(false); }

void AudioSettingsPanel::OnMusicToggled(bool on) {
    if (AudioManager* audio = AudioManager::Instance.get()) {
        if (on) {
            audio->EnableMusic();
            // Comes after EnableMusic, so the ambience is asked for once music is allowed again.
            if (cues) cues->PlayAmbience();
        } else {
            audio->DisableMusic();
        }
    }
    // Runs even when there is no manager; the row then goes back to on, whatever the player
    // tapped.
    Refresh();
}

void AudioSettingsPanel::OnSoundToggled(bool on) {
    if (AudioManager* audio = AudioManager::Instance.get()) {
        if (on) audio->EnableSoundFX();
        else audio->DisableSoundFX();
    }
    Refresh();
}

// Returns null and adds nothing when either parent is missing. `cues` may be null: the music
// toggle then still switches the manager but starts no ambience.
AudioSettingsPanel* BuildAudioSettings(SceneObject* menuPanel, SceneObject* uiRoot, SoundCues* cues) {
    if (!menuPanel || !uiRoot) {
        engine::Log::Error("Settings: no menu panel or UI root in the game scene; no settings button");
        return nullptr;
    }
    SceneObject* panel = SceneObject::Create(AudioSettingsPanel::kObjectName, uiRoot);
    panel->AddComponent<engine::RectTransform>()->Stretch();
    panel->AddComponent<engine::Canvas>()->sortingOrder = kSettingsSortingOrder;
    SceneObject* dim = SceneObject::Create("Dim", panel);
    dim->AddComponent<engine::RectTransform>()->Stretch();
    dim->AddComponent<engine::Image>()->color = kDim;  // takes the touches meant for the game
    SceneObject* box = SceneObject::Create("Box", panel);
    Rect(box, {0.5f, 0.55f}, {520.f, 560.f});
    box->AddComponent<engine::Image>()->color = kBox;
    Label(box, "Title", "SETTINGS", {0.5f, 0.86f}, {480.f, 80.f}, 52);
    const ToggleRow music = ToggleWidget(box, "MusicToggle", "MUSIC", 0.62f);
    const ToggleRow sound = ToggleWidget(box, "SoundToggle", "SOUND", 0.40f);
    engine::Button* close = ButtonWidget(box, "CloseSettingsButton", "CLOSE", {0.5f, 0.14f}, kCloseButton);

    // Switched off before the component is added, so its fields are filled before it first becomes
    // active. This also leaves the panel closed until the settings button opens it.
    panel->SetActive(false);
    auto* settings = panel->AddComponent<AudioSettingsPanel>();
    settings->musicToggle = music.toggle;
    settings->soundToggle = sound.toggle;
    settings->musicCheck = music.check;
    settings->soundCheck = sound.check;
    settings->cues = cues;
    // Both buttons call the component on the panel, while the open button lives on the menu panel,
    // outside the object it activates, so it stays reachable while the panel is off.
    close->onClick.Add(settings, &AudioSettingsPanel::Close);

    // A corner button: the menu's middle shows the level to be played.
    engine::Button* open = ButtonWidget(menuPanel, "SettingsButton", "SETTINGS", {0.86f, 0.96f}, kSettingsButton);
    // Overrides the size ButtonWidget gave the button; the caption's font is reduced below to suit
    // the smaller shape.
    open->gameObject().GetComponent<engine::RectTransform>()->sizeDelta = {140.f, 56.f};
    open->gameObject().GetComponentInChildren<engine::Text>()->fontSize = 24;
    open->onClick.Add(settings, &AudioSettingsPanel::Open);
    return settings;
}

}  // namespace content
