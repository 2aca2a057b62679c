#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

// Shows where the dragged chunk will settle: one outline per chunk shape, moved with its holder.
class HighlightBlockSystem : public engine::Component {
public:
    static engine::Handle<HighlightBlockSystem> instance;

    std::vector<engine::Handle<engine::SceneObject>> highlights;  // by ChunkTYpe
    engine::Handle<engine::SceneObject> highlightHolder;

    // An index with no outline shows none.
    void HighlightAt(int index, engine::Vector3 pos);
    void NoHighlight();

    void OnCreate() override;
    void OnStart() override;
};
