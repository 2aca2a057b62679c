#pragma once
#include <string>

#include "engine/core/action_list.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"

class PanelGameStateScript;

// One state of the level loop. Its own hooks do nothing: the state machine enters it and
// other parts subscribe to its entry list.
class GameState : public engine::Component {
public:
    std::string title;  // designer label only
    // Identifies the state when entered; also the position of its panel under the panel holder.
    int index = -1;
    engine::ActionList<> actionOnStateTrigger;
    engine::Handle<PanelGameStateScript> panelOfThisState;  // designer reference, not read
};
