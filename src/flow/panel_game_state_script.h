#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// One game state's full-screen panel: instant and animated ways in and out (fades and
// horizontal slides), with a touch-blocking image shown while an animation runs.
class PanelGameStateScript : public engine::Component {
public:
    int uiStateIndex = 0;
    engine::Handle<engine::Text> textTitle;  // designer-set
    std::vector<engine::Handle<engine::Image>> imagesUnderPanel;
    std::vector<engine::Handle<engine::Text>> textsUnderPanel;
    engine::Handle<engine::Image> imageTouchBlock;  // designer-set, full screen

    void BlockTouch();
    void UnBlockTouch();
    void InitialTasks(const std::string& s, int i);
    void SetPanelTransparencyTo(float f);
    void PanelTransitionFadeOut();
    void PanelTransitionFadeIn();
    void PanelTransitionLeftToIn();
    void PanelTransitionCenterToOut();
    void PanelTransitionInstantOut();
    void PanelTransitionInstantIn();

    void OnCreate() override;

private:
    void SetTouchBlock(bool on);
    void SetLocalX(float x);
    // Ends of an animated transition.
    void EndOut();
    void EndIn();
    // A 0.5 s eased value from `from` to `to`: its first step shows the panel, runs `begin` and
    // blocks touch; each step calls `each`; the last calls `end`.
    void Animate(float from, float to, std::function<void(PanelGameStateScript&)> begin,
                 void (PanelGameStateScript::*each)(float), void (PanelGameStateScript::*end)());
};
