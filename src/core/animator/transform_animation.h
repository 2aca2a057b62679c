#pragma once
#include <vector>

#include "core/animator/transform_animator_asset.h"
#include "engine/math/vector.h"
#include "engine/scene/transform.h"

namespace com::velmor::core {

// The start and target values of one request, taken once when it starts, and the curves of
// its asset applied to them at a point t of the animation (0 at the start, 1 at the end).
struct TransformAnimation {
    TransformAnimation(const TransformAnimatorAsset& asset, const std::vector<engine::Transform*>& transforms);

    // Position, rotation and scale, in that order, each when the asset enables it.
    void ApplyAt(const TransformAnimatorAsset& asset, float t) const;
    // The last values: position back where it started, rotation and scale at t = 1.
    void ApplyFinal(const TransformAnimatorAsset& asset) const;

private:
    engine::Vector3 PositionAt(const TransformAnimatorAsset& asset, int i, float t) const;
    engine::Vector3 EulerAngleAt(const TransformAnimatorAsset& asset, int i, float t) const;
    engine::Vector3 ScaleAt(const TransformAnimatorAsset& asset, int i, float t) const;

    std::vector<engine::Transform*> transforms;
    std::vector<engine::Vector3> initialPosition, animatedPosition;
    std::vector<engine::Vector3> initialEulerAngle, animatedEulerAngle;
    std::vector<engine::Vector3> initialLocalScale;
};

}  // namespace com::velmor::core
