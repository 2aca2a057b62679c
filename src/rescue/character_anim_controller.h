#pragma once
#include "engine/animation/animator.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"

// The animation parameters of a figure of the rescue run.
class CharacterAnimController : public engine::Component {
public:
    engine::Handle<engine::Animator> anim;  // designer-set: the model's animation controller

    void AnimRowOn();
    void AnimRowOff();
    void AnimJump();
    void AnimLongJump();
    void AnimCelebrate();
    void AnimExited();

private:
    void SetFlag(const char* name, bool on);
    void Trigger(const char* name);
};
