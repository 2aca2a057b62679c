#pragma once
#include <vector>

#include "engine/scene/component.h"

// Gives the main camera the field of view of the current level at every menu idle.
class CamFovChanger : public engine::Component {
public:
    std::vector<float> fovInLevels;  // designer-set: vertical degrees, by level index

    void FovSetToRight();

    void OnStart() override;
};
