#pragma once
#include <functional>

#include "engine/core/action_list.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"

// One eased value of the smooth-value pool: it runs from a start value to a target value
// with smoothstep easing and reports every step to the callbacks of its current request.
class SmoothGainAValue : public engine::Component {
public:
    using Callback = std::function<void()>;
    using ValueCallback = std::function<void(float)>;

    float transitionVal = 0.f;
    bool transitionRunning = false;
    engine::ActionList<float> actionOnTransitioning;
    engine::ActionList<> actionOnTransitionStart;
    engine::ActionList<> actionOnTransitionEnd;

    void TransitionValueSetTo(float fromValue, float tarValue, Callback start, ValueCallback run,
                              Callback complete, float speed, float delay, float progression);
    void AssignTransitionFuntions(Callback start, ValueCallback run, Callback complete);
    void TransitionValueSetToInstant(float tarValue);
    void UpdateAccordingToTransitionValue();

    // Smoothstep between the two values at t, clamped to [0, 1].
    static float SmoothStep(float fromValue, float tarValue, float t);

private:
    engine::SteppedRoutine SetTransitionTo(float fromValue, float tarValue, float speed, float delay,
                                           float progression, int chain);
    void StopChain();

    // Bumped whenever the running chain is replaced or stopped, so a step whose callbacks did
    // that does not schedule the next step of the old chain.
    int chain_ = 0;
};
