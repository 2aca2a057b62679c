#pragma once
#include "core/variables/variable_asset.h"
#include "engine/math/vector.h"

namespace com::velmor::core {

// A range as (low, high). Nothing is clamped: min and max only report the designer's bounds.
class RangeVariable : public ChangeableVariableAsset<engine::Vector2, RangeVariable> {
public:
    float min = 0.f;
    float max = 1.f;

    float Min() const { return Value.x; }
    float Max() const { return Value.y; }
    float MinRange() const { return min; }
    float MaxRange() const { return max; }
};

}  // namespace com::velmor::core
