#pragma once
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

// The pause panel and the keys players expect: Escape (or the pause button) stops the game
// and opens the panel with resume, restart level, the music, sound and full-screen switches
// and quit; F11 switches full screen at any time.
class PauseMenu : public engine::Component {
public:
    static engine::Handle<PauseMenu> instance;

    // Designer-set.
    engine::Handle<engine::SceneObject> pausePanel;
    engine::Handle<engine::Text> musicCaption;
    engine::Handle<engine::Text> soundCaption;
    engine::Handle<engine::Text> fullScreenCaption;

    bool paused() const { return paused_; }
    void Pause();
    void Resume();
    void RestartLevel();
    void Quit();
    void ToggleMusic();
    void ToggleSound();
    void ToggleFullScreen();

    void OnCreate() override;
    void OnStart() override;
    void OnTick() override;

private:
    void ShowSwitches();

    bool paused_ = false;
    float timeScaleBefore_ = 1.f;
    bool touchBefore_ = false;
};
