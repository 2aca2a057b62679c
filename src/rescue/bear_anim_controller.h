/*
 * Gives other code a static handle to the bear's controller, filled in OnCreate.
 */
#pragma once
#include "engine/core/handle.h"
#include "rescue/character_anim_controller.h"

// The bear's animation parameters.
class BearAnimController : public CharacterAnimController {
public:
    static engine::Handle<BearAnimController> instance;

    void OnCreate() override;
};
