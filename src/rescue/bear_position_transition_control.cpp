/*
 * Jumps the bear's model from the iceberg into the boat and later from the boat to the dancing
 * spot, driven by the boat's two actions. PlaceCharacterToStartPos runs after the level data loads
 * and supplies the level's two places, which the later jumps read. Boarding also hangs this object
 * under the boat's playerHolder, and the next placement puts it back under homeParent_.
 */
#include "rescue/bear_position_transition_control.h"

#include "engine/log/log.h"
#include "flow/current_level_values.h"
#include "flow/game_flow_essemtials.h"
#include "flow/level_values_holder.h"
#include "rescue/bear_base_iceberg.h"
#include "rescue/player_path_follow_system.h"

void BearPositionTransitionControl::OnCreate() { homeParent_ = gameObject().parentObject(); }

void BearPositionTransitionControl::OnStart() {
    if (PlayerPathFollowSystem* boat = playerPathFollowSystem.get()) {
        boat->actionOnBoatReturn.Add(this, &BearPositionTransitionControl::StartTransitionToDancingPos);
        boat->actionOnBoatReachBear.Add(this, &BearPositionTransitionControl::StartTransitionToBoat2ndPos);
    } else {
        engine::Log::Warning(gameObject().name + ": no playerPathFollowSystem; the bear never boards");
    }
    if (LevelValuesHolder::instance)
        LevelValuesHolder::instance->actionmenuIdleAfterLoadingData.Add(
            this, &BearPositionTransitionControl::PlaceCharacterToStartPos);
}

void BearPositionTransitionControl::StartTransitionToBoat2ndPos() {
    StartJump(positionOne.get(), positionTwo.get(), kOntoBoatSpeed, kOntoBoatHeight, nullptr);
    PlayerPathFollowSystem* boat = playerPathFollowSystem.get();
    if (boat && boat->playerHolder) transform().SetParent(&boat->playerHolder->transform(), true);
    if (bearBaseIceberg) bearBaseIceberg->StartUpDownSwing();
}

void BearPositionTransitionControl::StartTransitionToDancingPos() {
    // The confetti hangs on the end of this jump, about 1 / 1.5 = 0.67 s after the boat is back.
    StartJump(positionTwo.get(), dancingGroundPosition.get(), kToDancingSpeed, kToDancingHeight, [] {
        if (GameFlowEssemtials::instance) GameFlowEssemtials::instance->ConfettiPlay();
        else engine::Log::Error("No GameFlowEssemtials in the scene: no confetti");
    });
}

void BearPositionTransitionControl::PlaceCharacterToStartPos() {
    CurrentLevelValues* current = CurrentLevelValues::instance.get();
    // Both places are refreshed before the check below, so a level without BearPosOne does not
    // keep the places of the level before it.
    positionOne = current ? current->BearPosOne : nullptr;
    dancingGroundPosition = current ? current->bearDancingPos : nullptr;
    if (!positionOne) {
        engine::Log::Warning(gameObject().name + ": the level has no BearPosOne; the bear stays where it is");
        return;
    }
    // A level played again in the same scene takes the bear off the boat first.
    if (gameObject().parentObject() != homeParent_.get())
        transform().SetParent(homeParent_ ? &homeParent_->transform() : nullptr, true);
    const engine::Transform& place = positionOne->transform();
    transform().SetPositionAndRotation(place.position(), place.rotation());
    // The jumps move the model by itself, so placing this object alone would leave the model with
    // the offset of its last jump.
    PlaceModelOn(positionOne.get());
    if (bearBaseIceberg) bearBaseIceberg->transform().SetPosition(place.position());
}
