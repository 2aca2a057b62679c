#pragma once
#include <vector>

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
    // The game's widgets beside the panel, put away while it shows so that none of them reads
    // through it; the scene stays in view behind.
    engine::Handle<engine::SceneObject> gameUiRoot;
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
    void ShowGameUi(bool shown);

    bool paused_ = false;
    float timeScaleBefore_ = 1.f;
    bool touchBefore_ = false;
    std::vector<engine::Handle<engine::SceneObject>> putAway_;
};
