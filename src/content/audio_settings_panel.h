#pragma once
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/toggle.h"

namespace content {

class SoundCues;

// The menu's settings: a music and a sound toggle that switch the AudioManager, whose switches
// are stored, so they show the player's choice again after a restart.
class AudioSettingsPanel : public engine::Component {
public:
    static constexpr const char* kObjectName = "SettingsPanel";

    // Designer-set.
    engine::Handle<engine::Toggle> musicToggle;
    engine::Handle<engine::Toggle> soundToggle;
    engine::Handle<engine::SceneObject> musicCheck;  // shown while the toggle is on
    engine::Handle<engine::SceneObject> soundCheck;
    engine::Handle<SoundCues> cues;                  // brings the ambience back with the music

    void Open();
    void Close();
    void OnMusicToggled(bool on);
    void OnSoundToggled(bool on);

    void OnStart() override;
    void OnEnable() override;

private:
    // Shows what the AudioManager has stored.
    void Refresh();
};

// Adds the settings button to the menu panel and the panel it opens above every other one.
AudioSettingsPanel* BuildAudioSettings(engine::SceneObject* menuPanel, engine::SceneObject* uiRoot,
                                       SoundCues* cues);

}  // namespace content
