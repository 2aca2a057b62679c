/*
 * Resolves a designer's scene choice to a name and passes the load on to
 * SceneTransitionController. Both methods prefer the constant when UseConstant is set, then the
 * variable, then the constant again as a fallback.
 */
#include "core/scenes/scene_reference.h"

#include "engine/log/log.h"

namespace com::velmor::core {

std::string SceneReference::SceneName() const {
    if (UseConstant) return sceneName;
    if (const SceneVariable* variable = Variable.get()) return variable->SceneName();
    engine::Log::Warning(kVariableNotAssignedWarning);
    return sceneName;
}

void SceneReference::LoadScene(OnUpdatingProgressionCallback OnUpdatingProgression,
                               OnSceneLoadedCallback OnSceneLoaded, float animationSpeedForLoadingBar,
                               float initalDelayToInvokeOnSceneLoaded) const {
    // Setting UseConstant also leaves this null, so both cases share the branch below; SceneName()
    // warns only when the variable was wanted but unassigned.
    const SceneVariable* variable = UseConstant ? nullptr : Variable.get();
    if (!variable) {
        // An unassigned variable falls back to the constant name (with the warning) rather than
        // loading nothing.
        SceneTransitionController::LoadScene(SceneName(), std::move(OnUpdatingProgression), std::move(OnSceneLoaded),
                                             animationSpeedForLoadingBar, initalDelayToInvokeOnSceneLoaded,
                                             engine::LoadSceneMode::Single);
        return;
    }
    // The caller's bar speed is ignored here, while its delay and callbacks still apply.
    SceneTransitionController::LoadScene(variable->SceneName(), std::move(OnUpdatingProgression),
                                         std::move(OnSceneLoaded), variable->animationSpeedForLoadingBar.Value(),
                                         initalDelayToInvokeOnSceneLoaded, variable->loadSceneMode);
}

}  // namespace com::velmor::core
