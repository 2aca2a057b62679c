#pragma once
#include <functional>

#include "engine/core/handle.h"
#include "engine/curve/animation_curve.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

class PlayerPathFollowSystem;

// What the character and the bear share: a jump of a model between two places, eased by the
// smooth-value pool and lifted along a height curve. Both ends are read at every step, so a
// jump onto the boat lands where the boat is.
class JumpPositionTransition : public engine::Component {
public:
    engine::AnimationCurve jumpCuve;  // designer-set height profile over 0 ... 1
    float jumpHeight = 0.f;
    engine::Handle<engine::SceneObject> from;
    engine::Handle<engine::SceneObject> to;
    engine::Handle<engine::SceneObject> charObj;  // designer-set: the model that moves
    engine::Handle<PlayerPathFollowSystem> playerPathFollowSystem;  // designer-set: the boat

    void PositionTransition(float f);

protected:
    // Onto the boat: 0.5 s, a small hop. To the dancing ground: about 0.67 s, a big one.
    static constexpr float kOntoBoatSpeed = 2.f;
    static constexpr float kOntoBoatHeight = 0.3f;
    static constexpr float kToDancingSpeed = 1.5f;
    static constexpr float kToDancingHeight = 1.f;

    // Starts a jump from `start` to `end` lasting 1/speed seconds, then sets the jump's height.
    void StartJump(engine::SceneObject* start, engine::SceneObject* end, float speed, float height,
                   std::function<void()> complete);
    // Puts the model exactly on a place, as it stands before any jump.
    void PlaceModelOn(engine::SceneObject* place);
};
