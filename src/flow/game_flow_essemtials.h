#pragma once
#include "engine/core/handle.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/component.h"

// Ties play to the result: touch and dragging are on from gamePlay until the path search
// succeeds; the rescue run declares the success and cues the confetti through here.
class GameFlowEssemtials : public engine::Component {
public:
    static engine::Handle<GameFlowEssemtials> instance;

    engine::Handle<engine::ParticleSystem> confettiParticle;  // designer-set

    // The character has reached its second place on the boat.
    void LevelResultSuccessDefine();
    // The bear has reached its dancing place.
    void ConfettiPlay();
    void RaycastOnClick() {}

    void OnCreate() override;
    void OnStart() override;
};
