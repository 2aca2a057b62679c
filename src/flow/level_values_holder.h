#pragma once
#include <vector>

#include "engine/core/action_list.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "flow/current_level_values.h"

// Lists every designer-made level of the game scene, by level index. At initialization it
// shows only the current level; at menu idle it publishes that level in CurrentLevelValues,
// hands the path search its sockets and lets every chunk take its place on the grid.
class LevelValuesHolder : public engine::Component {
public:
    // One designer-made level: the root of its objects and what play reads of it.
    struct LevelValue : LevelReferences {
        engine::Handle<engine::SceneObject> levelHolder;  // active only while it is the current level
    };

    static engine::Handle<LevelValuesHolder> instance;

    // Invoked once the current level is published, before its chunks are placed.
    engine::ActionList<> actionmenuIdleAfterLoadingData;
    std::vector<LevelValue> levelValues;  // designer-set; position = level index

    void EnableRightLevel();
    void AssignRightLevelValues();

    void OnCreate() override;
    void OnStart() override;
};
