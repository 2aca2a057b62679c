/*
 * Gives the tests tolerant comparisons for vectors and rotations that print both values on
 * failure.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace world_testing {

// The tolerance is an absolute distance, limit included. A NaN component makes the comparison
// false, so it fails.
inline ::testing::AssertionResult Near(engine::Vector3 a, engine::Vector3 b, float eps = 1e-4f) {
    if ((a - b).magnitude() <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " is not within " << eps << " of " << b;
}

inline ::testing::AssertionResult Near(engine::Vector2 a, engine::Vector2 b, float eps = 1e-3f) {
    if ((a - b).magnitude() <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " is not within " << eps << " of " << b;
}

// Same rotation (q and -q are one rotation).
inline ::testing::AssertionResult SameRotation(engine::Quaternion a, engine::Quaternion b, float eps = 1e-4f) {
    // The dot product is the cosine of half the angle between them, so 1e-4 allows about 1.6
    // degrees.
    if (1.f - std::fabs(engine::Quaternion::Dot(a.normalized(), b.normalized())) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " is not the rotation " << b;
}

}  // namespace world_testing
