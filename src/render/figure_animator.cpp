/*
 * Chooses a pose from an animator's parameters and the game time. PoseFor first compares trigger
 * counts with those remembered in the animator's State, then lets a running one-shot motion win
 * over rowing, rowing over dancing, and dancing over breathing. Poses are computed from the time
 * alone, so nothing accumulates between frames. Prune drops the states of dead animators.
 */
#include "render/figure_animator.h"

#include <cmath>

#include "render/glm_math.h"

namespace render {

namespace {

constexpr float kPi = 3.14159265f;

// Zero means the trigger is no motion. PoseFor starts only motions with a positive duration, so
// its division by this value is sound.
float Duration(const std::string& motion) {
    if (motion == "jump") return FigureAnimator::kJumpSeconds;
    if (motion == "longJump") return FigureAnimator::kLongJumpSeconds;
    if (motion == "celebrate") return FigureAnimator::kCelebrateSeconds;
    if (motion == "exited") return FigureAnimator::kExitedSeconds;
    return 0.f;
}

// The two sides share the change: a stretch of 1.3 gives sides of about 0.877, and 1.3 * 0.877 *
// 0.877 is about 1. The floor keeps the root away from zero and negative values.
glm::mat4 Squash(float stretch) {
    // Volume stays about the same: taller is thinner.
    const float side = 1.f / std::sqrt(std::max(stretch, 0.2f));
    return glm::scale(glm::mat4(1.f), glm::vec3(side, stretch, side));
}

glm::mat4 Rotate(float degrees, glm::vec3 axis) { return glm::rotate(glm::mat4(1.f), glm::radians(degrees), axis); }

// u runs 0..1 over the motion.
glm::mat4 MotionPose(const std::string& motion, float u) {
    // Zero at both ends and 1 halfway. Every motion here starts and ends at the rest pose, full
    // turns included, so it joins the next pose without an offset of its own.
    const float arc = std::sin(kPi * u);
    if (motion == "jump") return Squash(1.f + 0.3f * arc) * Rotate(-10.f * arc, {1.f, 0.f, 0.f});
    if (motion == "longJump") return Rotate(360.f * u, {0.f, 1.f, 0.f}) * Squash(1.f + 0.35f * arc);
    if (motion == "celebrate") {
        // Three hops, highest at u = 1/6, 1/2 and 5/6.
        const float hop = std::fabs(std::sin(3.f * kPi * u));
        return glm::translate(glm::mat4(1.f), {0.f, 0.25f * hop, 0.f}) * Rotate(720.f * u, {0.f, 1.f, 0.f}) *
               Squash(1.f + 0.15f * hop);
    }
    if (motion == "exited") return Rotate(18.f * std::sin(6.f * kPi * u) * (1.f - u), {0.f, 0.f, 1.f});
    return glm::mat4(1.f);
}

}  // namespace

// States are keyed by address, and the handle inside tells whether the animator there is still the
// same one.
FigureAnimator::State& FigureAnimator::StateOf(const engine::Animator& animator) {
    auto it = states_.find(&animator);
    // A new animator at the address of a dead one starts afresh.
    if (it != states_.end() && it->second.animator.get() != &animator) {
        states_.erase(it);
        it = states_.end();
    }
    if (it == states_.end()) {
        State s;
        s.animator = const_cast<engine::Animator*>(&animator);
        // Triggers set before the figure was first drawn are history, not news.
        for (const auto& p : animator.parameters())
            if (p.type == engine::AnimatorParameterType::Trigger) s.seenCounts[p.name] = p.triggerCount;
        it = states_.emplace(&animator, std::move(s)).first;
    }
    return it->second;
}

glm::mat4 FigureAnimator::PoseFor(const engine::Animator& animator, float time) {
    State& s = StateOf(animator);
    for (const auto& p : animator.parameters()) {
        if (p.type != engine::AnimatorParameterType::Trigger) continue;
        int& seen = s.seenCounts[p.name];
        // A count that rose by several still starts one motion, and if two triggers rose, the
        // later parameter wins. Seen catches up either way, so a second call in the same frame
        // starts nothing.
        if (p.triggerCount > seen && Duration(p.name) > 0.f) {
            s.motion = p.name;
            s.motionStart = time;
            s.dancing = p.name == "longJump";
        }
        seen = p.triggerCount;
    }
    const float speed = animator.speed > 0.f ? animator.speed : 1.f;
    const bool rowing = animator.GetBool("row");
    // Ends the dance for good, not just while rowing. A one-shot motion still plays to its end,
    // since it returns first.
    if (rowing) s.dancing = false;

    if (!s.motion.empty()) {
        // A long jump started at 10 s with speed 2 is halfway at 10.175 s: 0.175 * 2 / 0.7 = 0.5.
        // The name is kept after the end; u beyond 1 just falls through to the poses below.
        const float u = (time - s.motionStart) * speed / Duration(s.motion);
        if (u >= 0.f && u < 1.f) return MotionPose(s.motion, u);
    }
    const float t = time * speed;
    if (rowing) {
        // A stroke a little faster than once a second: lean into it, pull back.
        const float stroke = std::sin(2.f * kPi * 1.2f * t);
        return glm::translate(glm::mat4(1.f), {0.f, 0.03f * std::fabs(stroke), 0.f}) *
               Rotate(12.f * stroke, {1.f, 0.f, 0.f});
    }
    if (s.dancing) {
        const float beat = std::sin(2.f * kPi * 1.6f * t);
        return glm::translate(glm::mat4(1.f), {0.f, 0.12f * std::fabs(beat), 0.f}) *
               Rotate(14.f * beat, {0.f, 0.f, 1.f}) * Rotate(20.f * std::sin(kPi * 0.8f * t), {0.f, 1.f, 0.f});
    }
    // Breathing: 2% taller and shorter, one breath every 2.5 s at speed 1.
    return Squash(1.f + 0.02f * std::sin(2.f * kPi * 0.4f * t));
}

std::string FigureAnimator::ActiveMotion(const engine::Animator& animator) const {
    auto it = states_.find(&animator);
    if (it == states_.end() || it->second.animator.get() != &animator) return {};
    return it->second.motion;
}

void FigureAnimator::Prune() {
    std::erase_if(states_, [](const auto& kv) { return !kv.second.animator; });
}

}  // namespace render
