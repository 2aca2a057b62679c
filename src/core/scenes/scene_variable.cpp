/*
 * Starts a transition with the asset's own scene name, bar speed and load mode.
 */
#include "core/scenes/scene_variable.h"

namespace com::velmor::core {

void SceneVariable::LoadScene(OnUpdatingProgressionCallback OnUpdatingProgression,
                              OnSceneLoadedCallback OnSceneLoaded, float initalDelayToInvokeOnSceneLoaded) const {
    // The speed is resolved once here, so later changes to a shared variable do not affect a
    // running transition.
    SceneTransitionController::LoadScene(sceneName, std::move(OnUpdatingProgression), std::move(OnSceneLoaded),
                                         animationSpeedForLoadingBar.Value(), initalDelayToInvokeOnSceneLoaded,
                                         loadSceneMode);
}

}  // namespace com::velmor::core
