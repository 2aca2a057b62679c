#pragma once
#include <map>
#include <string>

#include "render/glm_math.h"

#include "engine/animation/animator.h"
#include "engine/core/handle.h"

namespace render {

// Turns a figure's animation parameters into a pose (a local transform applied to everything
// drawn under the animator's object): "row" rocks it, "jump" squashes and stretches it,
// "longJump" spins it through the air and then it dances, "celebrate" bounces and spins,
// "exited" wiggles it. With nothing set it breathes.
//
// Triggers are never consumed by the engine, so a new one is noticed by its count going up.
class FigureAnimator {
public:
    static constexpr float kJumpSeconds = 0.5f;
    static constexpr float kLongJumpSeconds = 0.7f;
    static constexpr float kCelebrateSeconds = 1.5f;
    static constexpr float kExitedSeconds = 0.6f;

    // Scaled game seconds; call once per drawn frame per animator (repeat calls are harmless).
    glm::mat4 PoseFor(const engine::Animator& animator, float time);
    // Forgets animators that are gone.
    void Prune();

    // The latest one-shot motion noticed, or empty.
    std::string ActiveMotion(const engine::Animator& animator) const;

private:
    struct State {
        engine::Handle<engine::Animator> animator;
        std::map<std::string, int> seenCounts;
        std::string motion;  // the latest trigger's motion
        float motionStart = 0.f;
        bool dancing = false;  // after a long jump, until rowing or another jump
    };
    State& StateOf(const engine::Animator& animator);
    std::map<const engine::Animator*, State> states_;
};

}  // namespace render
