/*
 * Pairs each raw transform pointer with a handle to its object, so a running animation can ask
 * whether its pointers still work before using them.
 */
#include "core/animator/controller_for_dynamic_animation.h"

#include <algorithm>

namespace com::velmor::core {

// Entries must not be null, since each one is dereferenced to reach its object.
ControllerForDynamicAnimation::ControllerForDynamicAnimation(const std::vector<engine::Transform*>& transforms)
    : _transforms(transforms) {
    _objects.reserve(transforms.size());
    for (engine::Transform* t : transforms) _objects.emplace_back(&t->gameObject());
}

bool ControllerForDynamicAnimation::Contains(const engine::Transform* transform) const {
    return std::find(_transforms.begin(), _transforms.end(), transform) != _transforms.end();
}

bool ControllerForDynamicAnimation::IsAnyOfTransformIsDestroyed() {
    const bool destroyed = std::any_of(_objects.begin(), _objects.end(), [](const auto& o) { return !o; });
    // Nothing clears this flag, so a cancelled request stays cancelled.
    if (destroyed) _cancellationTokenSource = true;
    return destroyed;
}

}  // namespace com::velmor::core
