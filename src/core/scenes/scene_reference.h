#pragma once
#include <string>

#include "core/scenes/scene_transition_controller.h"
#include "core/scenes/scene_variable.h"
#include "engine/core/handle.h"

namespace com::velmor::core {

// How designer data names a scene: a constant name, or a shared SceneVariable.
class SceneReference {
public:
    std::string sceneName;
    bool UseConstant = true;
    engine::Handle<SceneVariable> Variable;

    std::string SceneName() const;
    // With a variable, its own loading-bar speed and load mode win over the caller's speed.
    void LoadScene(OnUpdatingProgressionCallback OnUpdatingProgression, OnSceneLoadedCallback OnSceneLoaded,
                   float animationSpeedForLoadingBar, float initalDelayToInvokeOnSceneLoaded) const;
};

}  // namespace com::velmor::core
