#pragma once
#include <vector>

#include "core/scenes/scene_reference.h"
#include "engine/core/data_asset.h"

namespace com::velmor::core {

// A designer-made list of scenes.
class SceneContainerAsset : public engine::DataAsset {
public:
    std::vector<SceneReference> listOfScene;
};

}  // namespace com::velmor::core
