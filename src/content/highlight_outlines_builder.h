#pragma once
#include "engine/scene/scene_object.h"

class HighlightBlockSystem;

namespace content {

// The landing-spot highlight: a HighlightBlockSystem whose holder carries one flat outline
// per chunk shape, in the order of ChunkTYpe.
class HighlightOutlinesBuilder {
public:
    static HighlightBlockSystem* Build(engine::SceneObject& parent);
};

}  // namespace content
