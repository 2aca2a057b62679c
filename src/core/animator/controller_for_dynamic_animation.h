#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/scene_object.h"

namespace com::velmor::core {

// One accepted animation request: its transforms, and whether one of them was destroyed.
class ControllerForDynamicAnimation {
public:
    explicit ControllerForDynamicAnimation(const std::vector<engine::Transform*>& transforms);

    const std::vector<engine::Transform*>& GetAnimatedTransform() const { return _transforms; }
    bool Contains(const engine::Transform* transform) const;
    bool IsCancelled() const { return _cancellationTokenSource; }
    // Sets the cancellation flag when some transform of the request is gone.
    bool IsAnyOfTransformIsDestroyed();

private:
    std::vector<engine::Transform*> _transforms;
    // Transforms live inside their objects: the objects' handles tell when they are gone.
    std::vector<engine::Handle<engine::SceneObject>> _objects;
    bool _cancellationTokenSource = false;
};

}  // namespace com::velmor::core
