#pragma once
#include "engine/scene/scene_object.h"

class GameStatesControl;

namespace content {

// The state machine of the game scene: a "GameStates" object carrying GameStatesControl, with
// the seven states as its children in canonical order, each state's index its position (which
// is also the position of its panel).
class GameStatesBuilder {
public:
    static GameStatesControl* Build(engine::SceneObject* parent);
};

}  // namespace content
