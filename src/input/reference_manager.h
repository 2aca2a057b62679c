#pragma once
#include "engine/core/handle.h"
#include "engine/scene/component.h"

class InputMouseSystem;
class PlayerRightLeftMovement;
class SoftTouchButton;

// Wires the drag mover to the touch events, and offers a restart of the scene.
class ReferenceManager : public engine::Component {
public:
    engine::Handle<PlayerRightLeftMovement> playerRightLeftMovement;
    engine::Handle<InputMouseSystem> inputMouseSystem;
    engine::Handle<SoftTouchButton> gameplayTouchEnableSoftTouchButton;  // may be none

    // Reloads the scene that is loaded now.
    void RestartGame();

    void OnStart() override;
};
