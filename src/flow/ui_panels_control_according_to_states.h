#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

class GameStatesControl;

// Shows the full-screen panel of the entered game state and hides all others. The panels are
// the holder's children, in the order of the states' indices.
class UiPanelsControlAccordingToStates : public engine::Component {
public:
    static engine::Handle<UiPanelsControlAccordingToStates> instance;

    std::vector<engine::Handle<engine::SceneObject>> panelStates;
    engine::Handle<engine::SceneObject> panelStateCurrent;
    engine::Handle<engine::SceneObject> statePanelsHolder;  // designer-set
    engine::Handle<GameStatesControl> gameStatesControl;    // set by the state machine

    void PreparePanelStatesList();
    void AppearPanelState(int index);

    void OnCreate() override;
};
