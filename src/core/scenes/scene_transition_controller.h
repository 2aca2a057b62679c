#pragma once
#include <functional>
#include <string>

#include "engine/scene/scene_manager.h"

namespace com::velmor::core {

using OnUpdatingProgressionCallback = std::function<void(float)>;
using OnSceneLoadedCallback = std::function<void()>;

// Loads one scene at a time in the background while reporting a smoothed loading-bar value,
// holds the new scene back until it is fully loaded, activates it, waits the caller's delay
// and reports completion.
class SceneTransitionController {
public:
    // The loading-bar speed used when a caller passes 0 or less (the bar would never fill).
    static constexpr float kFallbackAnimationSpeedForLoadingBar = 0.1f;

    // Either callback may be empty. Refused with an error line while another transition runs.
    static void LoadScene(const std::string& sceneName, OnUpdatingProgressionCallback OnUpdatingProgression,
                          OnSceneLoadedCallback OnSceneLoaded, float animationSpeedForLoadingBar,
                          float initalDelayToInvokeOnSceneLoaded,
                          engine::LoadSceneMode loadSceneMode = engine::LoadSceneMode::Single);

    static bool IsSceneLoadOperationRunning() { return _isSceneLoadOperationRunning; }

private:
    friend struct SceneTransitionStatics;
    static bool _isSceneLoadOperationRunning;
};

}  // namespace com::velmor::core
