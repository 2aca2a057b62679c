/*
 * Turns calls with fixed names into parameter writes on the figure's animation controller. Rowing
 * is a flag that stays on until AnimRowOff clears it, while the other calls set triggers. Both
 * kinds go through one helper each, which warns and does nothing without a controller, so callers
 * need no check.
 */
#include "rescue/character_anim_controller.h"

#include <string>

#include "engine/log/log.h"
#include "engine/scene/scene_object.h"

void CharacterAnimController::SetFlag(const char* name, bool on) {
    if (!anim) {
        engine::Log::Warning(gameObject().name + ": no animation controller for \"" + name + "\"");
        return;
    }
    anim->SetBool(name, on);
}

void CharacterAnimController::Trigger(const char* name) {
    if (!anim) {
        engine::Log::Warning(gameObject().name + ": no animation controller for \"" + name + "\"");
        return;
    }
    anim->SetTrigger(name);
}

void CharacterAnimController::AnimRowOn() { SetFlag("row", true); }
void CharacterAnimController::AnimRowOff() { SetFlag("row", false); }
void CharacterAnimController::AnimJump() { Trigger("jump"); }
void CharacterAnimController::AnimLongJump() { Trigger("longJump"); }
void CharacterAnimController::AnimCelebrate() { Trigger("celebrate"); }
void CharacterAnimController::AnimExited() { Trigger("exited"); }
