/*
 * Runs one eased value as a chain of short routines: each SetTransitionTo waits, advances the
 * progression, reports the value and starts its successor until the progression reaches 1. A new
 * request replaces the callbacks and the chain number, and a step that finds its number outdated
 * after a callback ends without continuing.
 */
#include "flow/smooth_gain_a_value.h"

#include <utility>

#include "engine/core/time.h"
#include "engine/math/vector.h"

// The weight is flat at both ends: from 0 to 10 at t = 0.25, w = 0.0625 * 2.5 = 0.15625, which
// gives 1.5625.
float SmoothGainAValue::SmoothStep(float fromValue, float tarValue, float t) {
    t = engine::Clamp01(t);
    const float w = t * t * (3.f - 2.f * t);
    return tarValue * w + fromValue * (1.f - w);
}

void SmoothGainAValue::StopChain() {
    StopAllRoutines();
    ++chain_;
}

void SmoothGainAValue::TransitionValueSetTo(float fromValue, float tarValue, Callback start, ValueCallback run,
                                            Callback complete, float speed, float delay, float progression) {
    // Must come before chain_ is passed to the new routine, which would otherwise carry an
    // outdated number and stop after its first callbacks.
    StopChain();
    transitionRunning = true;
    AssignTransitionFuntions(std::move(start), std::move(run), std::move(complete));
    StartRoutine(SetTransitionTo(fromValue, tarValue, speed, delay, progression, chain_));
}

void SmoothGainAValue::AssignTransitionFuntions(Callback start, ValueCallback run, Callback complete) {
    actionOnTransitionStart.Clear();
    actionOnTransitioning.Clear();
    actionOnTransitionEnd.Clear();
    if (start) actionOnTransitionStart.Add(std::move(start));
    if (run) actionOnTransitioning.Add(std::move(run));
    if (complete) actionOnTransitionEnd.Add(std::move(complete));
}

void SmoothGainAValue::TransitionValueSetToInstant(float tarValue) {
    StopChain();
    transitionVal = tarValue;
    actionOnTransitioning.Invoke(tarValue);
}

void SmoothGainAValue::UpdateAccordingToTransitionValue() { actionOnTransitioning.Invoke(transitionVal); }

engine::SteppedRoutine SmoothGainAValue::SetTransitionTo(float fromValue, float tarValue, float speed, float delay,
                                                         float progression, int chain) {
    if (delay > 0.f) co_await engine::WaitForSeconds{delay};
    else co_await engine::NextFrame{};

    // Progression 0 means that nothing has moved yet, so the start callbacks run before the first
    // advance. A request that begins partway never invokes them.
    if (progression == 0.f) {
        transitionVal = fromValue;
        actionOnTransitionStart.Invoke();
        if (chain != chain_) co_return;
    }
    progression += engine::Time::deltaTime() * speed;
    if (progression >= 1.f) {
        progression = 1.f;
        // Cleared before the callbacks, so an end callback that asks the pool for another
        // transition can be given this same member.
        transitionRunning = false;
        transitionVal = tarValue;
        actionOnTransitioning.Invoke(tarValue);
        actionOnTransitionEnd.Invoke();
        // An end callback may already have handed this member a new request.
        if (chain != chain_) co_return;
    }
    transitionVal = SmoothStep(fromValue, tarValue, progression);
    if (progression < 1.f) {
        actionOnTransitioning.Invoke(transitionVal);
        if (chain != chain_) co_return;
        StartRoutine(SetTransitionTo(fromValue, tarValue, speed, delay, progression, chain));
    }
}
