#pragma once
#include "engine/core/handle.h"
#include "rescue/character_anim_controller.h"

// The rowing character's animation parameters; stops rowing at every menu idle.
class PlayerAnimController : public CharacterAnimController {
public:
    static engine::Handle<PlayerAnimController> instance;

    void OnCreate() override;
    void OnStart() override;
};
