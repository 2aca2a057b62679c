/*
 * Carries out scene changes as a coroutine on the engine's routine scheduler, one at a time.
 * LoadScene tests and sets a static flag, then starts the routine, which eases a bar value towards
 * the load's progress, lets the scene activate, waits the caller's delay and calls back. The flag
 * is cleared by the routine's last step, or by the static reset if the routine never got that far.
 */
#include "core/scenes/scene_transition_controller.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/statics.h"
#include "engine/log/log.h"

namespace com::velmor::core {

bool SceneTransitionController::_isSceneLoadOperationRunning = false;
// A fresh engine starts with no transition running, even if the last one was cut off.
struct SceneTransitionStatics {
    // The class names this struct as a friend, which is how the reset reaches the private flag.
    static void Reset() { SceneTransitionController::_isSceneLoadOperationRunning = false; }
};
ENGINE_STATIC_RESET({ SceneTransitionStatics::Reset(); });

namespace {

// While activation is held back the engine's load stops at this progress.
constexpr float kReadyProgress = 0.9f;
// Easing closes a fraction of the gap per step and may never land exactly on 1, so the loop stops
// here and 1 is reported separately.
constexpr float kBarFullThreshold = 0.99f;
constexpr int kBarStepMilliseconds = 1;
constexpr int kPollMilliseconds = 33;

float LoadingBarSpeed(float requested, const std::string& sceneName) {
    // NaN fails every comparison: it gets the fallback too.
    if (!(requested > 0.f)) {
        engine::Log::Warning("Loading bar speed " + std::to_string(requested) + " for scene : " + sceneName +
                             " would never fill the bar; using " +
                             std::to_string(SceneTransitionController::kFallbackAnimationSpeedForLoadingBar));
        return SceneTransitionController::kFallbackAnimationSpeedForLoadingBar;
    }
    // A speed above 1 would overshoot: with 2.5, a bar at 0 and a target of 1, the first step
    // would give 2.5.
    return std::min(requested, 1.f);
}

// Stretches the held-back range to a full bar: progress 0.45 gives 0.5, and 0.9 gives 1. Unscaled
// progress would top out at 0.9, below kBarFullThreshold, and the bar loop would never end.
float ReadyFraction(const engine::AsyncOperation& operation) {
    return std::clamp(operation.progress(), 0.f, kReadyProgress) / kReadyProgress;
}

// Runs detached from any component so that it survives the scene it replaces. Every way out,
// success or failure, clears the running flag through `finish`.
engine::SteppedRoutine ControllerForLoadingScene(std::string sceneName, OnUpdatingProgressionCallback OnUpdatingProgression,
                                                 OnSceneLoadedCallback OnSceneLoaded, float animationSpeedForLoadingBar,
                                                 float initalDelayToInvokeOnSceneLoaded,
                                                 engine::LoadSceneMode loadSceneMode, std::function<void()> finish) {
    std::string failure;
    try {
        float v = 0.f;
        const float speed = LoadingBarSpeed(animationSpeedForLoadingBar, sceneName);
        std::shared_ptr<engine::AsyncOperation> operation =
            engine::SceneManager::Current().LoadSceneAsync(sceneName, loadSceneMode);
        // Throwing sends a missing operation down the same path as other failures, so it is logged
        // and the flag is cleared.
        if (!operation) throw std::runtime_error("the scene could not be loaded");
        // Set before the first wait, so that the scene cannot activate while the bar is still
        // filling.
        operation->allowSceneActivation = false;

        while (v <= kBarFullThreshold) {
            const float p = ReadyFraction(*operation);
            // Moves the bar by a share of the remaining gap. With the load ready and speed 0.5 it
            // goes 0.5, 0.75, 0.875 and passes 0.99 on the seventh step.
            v = v + (p - v) * speed;
            if (OnUpdatingProgression) OnUpdatingProgression(v);
            co_await engine::WaitForMilliseconds{kBarStepMilliseconds};
        }
        if (OnUpdatingProgression) OnUpdatingProgression(1.f);

        while (operation->progress() < kReadyProgress) co_await engine::WaitForMilliseconds{kPollMilliseconds};
        operation->allowSceneActivation = true;
        // Gives the engine time to act on the permission before the delay starts.
        co_await engine::WaitForMilliseconds{kPollMilliseconds};

        // Seconds become milliseconds, so 1.5 waits 1500; a negative delay counts as 0.
        const float delayMs = std::max(0.f, initalDelayToInvokeOnSceneLoaded * 1000.f);
        co_await engine::WaitForMilliseconds{static_cast<int>(std::min(delayMs, 2147483647.f))};
        // The running flag is still set here, so a LoadScene call made inside this callback is
        // refused.
        if (OnSceneLoaded) OnSceneLoaded();
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown failure";
    }
    if (!failure.empty())
        engine::Log::Error("Scene transition to scene : " + sceneName + " failed (" + failure +
                           "); new scene transitions are accepted again");
    finish();
}

}  // namespace

void SceneTransitionController::LoadScene(const std::string& sceneName,
                                          OnUpdatingProgressionCallback OnUpdatingProgression,
                                          OnSceneLoadedCallback OnSceneLoaded, float animationSpeedForLoadingBar,
                                          float initalDelayToInvokeOnSceneLoaded,
                                          engine::LoadSceneMode loadSceneMode) {
    if (_isSceneLoadOperationRunning) {
        engine::Log::Error("Scene transition already running. Failed to take the request on new loaded scene : " +
                           sceneName);
        return;
    }
    // Set before Start, so that a routine which ends at once leaves the flag cleared and not set
    // again behind it.
    _isSceneLoadOperationRunning = true;
    // The routine takes its arguments by value because it outlives this call, and the caller's
    // string may be gone when it resumes.
    engine::Engine::Current().routines().Start(
        nullptr, ControllerForLoadingScene(sceneName, std::move(OnUpdatingProgression), std::move(OnSceneLoaded),
                                           animationSpeedForLoadingBar, initalDelayToInvokeOnSceneLoaded, loadSceneMode,
                                           [] { _isSceneLoadOperationRunning = false; }));
}

}  // namespace com::velmor::core
