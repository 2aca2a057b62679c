#pragma once
#include <string>

#include "core/scenes/scene_transition_controller.h"
#include "core/variables/float_reference.h"
#include "engine/core/data_asset.h"

namespace com::velmor::core {

// A scene shared by designer data: its name, how fast its loading bar eases and how it loads.
class SceneVariable : public engine::DataAsset {
public:
    std::string sceneName;
    FloatReference animationSpeedForLoadingBar;
    engine::LoadSceneMode loadSceneMode = engine::LoadSceneMode::Single;

    const std::string& SceneName() const { return sceneName; }
    void LoadScene(OnUpdatingProgressionCallback OnUpdatingProgression, OnSceneLoadedCallback OnSceneLoaded,
                   float initalDelayToInvokeOnSceneLoaded) const;
};

}  // namespace com::velmor::core
