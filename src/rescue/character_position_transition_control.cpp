/*
 * Jumps the character from its rowing seat to its standing place when the boat reaches the bear,
 * and from there to the dancing spot when the boat is back. AssignPos has to run at level start
 * before either jump, since it fetches the dancing spot and puts the model back on the seat.
 */
#include "rescue/character_position_transition_control.h"

#include "engine/log/log.h"
#include "flow/current_level_values.h"
#include "flow/game_flow_essemtials.h"
#include "flow/game_states_control.h"
#include "rescue/player_path_follow_system.h"

void CharacterPositionTransitionControl::OnStart() {
    if (PlayerPathFollowSystem* boat = playerPathFollowSystem.get()) {
        boat->actionOnBoatReturn.Add(this, &CharacterPositionTransitionControl::StartTransitionToDancingPos);
        boat->actionOnBoatReachBear.Add(this, &CharacterPositionTransitionControl::StartTransitionToBoat2ndPos);
    } else {
        engine::Log::Warning(gameObject().name + ": no playerPathFollowSystem; the character never jumps");
    }
    GameStatesControl* machine = GameStatesControl::instance.get();
    if (machine && machine->levelStart)
        machine->levelStart->actionOnStateTrigger.Add(this, &CharacterPositionTransitionControl::AssignPos);
}

void CharacterPositionTransitionControl::StartTransitionToBoat2ndPos() {
    // The level result is set when the jump ends, 1 / 2 = 0.5 s after the boat reaches the bear.
    // If the jump cannot start, this callback does not run either.
    StartJump(OnBoatPositionOne.get(), OnBoatPositionTwo.get(), kOntoBoatSpeed, kOntoBoatHeight, [] {
        if (GameFlowEssemtials::instance) GameFlowEssemtials::instance->LevelResultSuccessDefine();
        else engine::Log::Error("No GameFlowEssemtials in the scene: the level result cannot be set");
    });
}

void CharacterPositionTransitionControl::StartTransitionToDancingPos() {
    // Nothing waits for this landing; the confetti depends on the bear's jump.
    StartJump(OnBoatPositionTwo.get(), dancingGroundPosition.get(), kToDancingSpeed, kToDancingHeight, nullptr);
}

void CharacterPositionTransitionControl::AssignPos() {
    dancingGroundPosition = CurrentLevelValues::instance ? CurrentLevelValues::instance->playerDancingPos : nullptr;
    // A level played again in the same scene finds the character back on its rowing seat.
    PlaceModelOn(OnBoatPositionOne.get());
}
