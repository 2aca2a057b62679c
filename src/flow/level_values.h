#pragma once
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

// A further designer-set record per level, for listeners that want one. The game itself reads
// none of its fields.
class LevelValues : public engine::Component {
public:
    struct LevelValuesToAssign {
        std::string title;
        engine::Handle<engine::SceneObject> playerInitialTransformRef;
        engine::Handle<engine::SceneObject> levelHolder;
        engine::Handle<engine::SceneObject> triggersThisLevel;
        int playerInitialCount = 0;
        float playerInitialFood = 0.f;
        float playerInitialWater = 0.f;
    };

    static engine::Handle<LevelValues> instance;

    std::vector<LevelValuesToAssign> levelValuesToAssign;  // by level index

    void OnCreate() override;
};
