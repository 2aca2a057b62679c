#pragma once
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "flow/level_values.h"

// Holds the LevelValues record of the level being played.
class LevelValuesCurrent : public engine::Component {
public:
    static engine::Handle<LevelValuesCurrent> instance;

    LevelValues::LevelValuesToAssign levelValuesCurrentLevel;

    void AssignRightLevelValuesAsCurrent();

    void OnCreate() override;
};
