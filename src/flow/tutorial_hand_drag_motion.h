#pragma once
#include "engine/core/handle.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

// Moves the tutorial hand the way a finger drags a chunk: it presses on the target, slides
// along the drag direction, lifts and comes back, over and over, on the screen where the
// target is seen.
class TutorialHandDragMotion : public engine::Component {
public:
    engine::Handle<engine::SceneObject> target;  // what the hand drags (a chunk)
    engine::Vector3 dragOffset{0.f, 0.f, 1.f};   // world offset of one drag
    float cycleSeconds = 2.f;

    // Where the fingertip is at `phase` 0..1 of a cycle, as a fraction of the drag, and whether
    // it presses.
    struct Pose {
        float along = 0.f;
        bool pressed = false;
    };
    static Pose PoseAt(float phase);

    void OnEnable() override { elapsed_ = 0.f; }
    void OnTick() override;

private:
    float elapsed_ = 0.f;
};
