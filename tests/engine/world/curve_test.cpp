/*
 * Pins down how AnimationCurve evaluates and stores its keys. Keyframes are written as time,
 * value, in-tangent, out-tangent; between two keys the value follows a Hermite segment shaped by
 * the left key's out-tangent and the right key's in-tangent, and outside the keys it holds the
 * nearest end value. The last test covers insertion, where key order and unique times must hold
 * for that lookup to work.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/curve/animation_curve.h"

using namespace engine;

namespace {

TEST(AnimationCurveTest, EveryCurveHitsItsKeysAndIsFlatBeyondItsEnds) {
    // The third curve leaves its first key with slope 3, so the flat part before it shows that end
    // tangents are not extrapolated.
    const AnimationCurve curves[] = {
        AnimationCurve::EaseInOut(0, 0, 1, 1),
        AnimationCurve::Linear(0, 2, 4, -2),
        AnimationCurve{{0, 0, 0, 3}, {0.5f, 2, -1, -1}, {2, 1, 0, 0}},
        AnimationCurve::Constant(1, 3, 7),
    };
    for (const AnimationCurve& c : curves) {
        for (const Keyframe& k : c.keys) EXPECT_FLOAT_EQ(c.Evaluate(k.time), k.value) << k.time;
        const Keyframe& first = c.keys.front();
        const Keyframe& last = c.keys.back();
        // Infinite times must be caught by the end checks, since interpolating with them would
        // give NaN.
        for (float before : {first.time - 0.01f, first.time - 10.f, -std::numeric_limits<float>::infinity()})
            EXPECT_FLOAT_EQ(c.Evaluate(before), first.value);
        for (float after : {last.time + 0.01f, last.time + 10.f, std::numeric_limits<float>::infinity()})
            EXPECT_FLOAT_EQ(c.Evaluate(after), last.value);
    }
}

TEST(AnimationCurveTest, EaseInOutStartsAndStopsGentlyAndIsSmoothstepBetween) {
    const AnimationCurve c = AnimationCurve::EaseInOut(0, 0, 1, 1);
    ASSERT_EQ(c.length(), 2);
    EXPECT_EQ(c.keys[0], Keyframe(0, 0, 0, 0));
    EXPECT_EQ(c.keys[1], Keyframe(1, 1, 0, 0));
    // With values 0 and 1 and zero tangents the Hermite form reduces to 3t² - 2t³; t = 0.25 gives
    // 0.1875 - 0.03125 = 0.15625.
    for (float t : {0.1f, 0.25f, 0.5f, 0.75f, 0.9f}) EXPECT_NEAR(c.Evaluate(t), 3 * t * t - 2 * t * t * t, 1e-6f) << t;
    // Flat tangents: the first small step moves far less than linear would.
    EXPECT_LT(c.Evaluate(0.01f), 0.001f);
    EXPECT_GT(c.Evaluate(0.99f), 0.999f);
}

TEST(AnimationCurveTest, LinearIsAStraightLineAndTangentsShapeHermiteSegments) {
    const AnimationCurve line = AnimationCurve::Linear(1, 10, 3, 20);
    // The slope is (20 - 10) / (3 - 1) = 5, so t = 1.5 gives 12.5.
    for (float t : {1.5f, 2.f, 2.5f}) EXPECT_NEAR(line.Evaluate(t), 10 + (t - 1) * 5, 1e-4f);
    // Out-tangent 2 over a unit segment from 0 to 0: h10(0.5) * 2 = 0.125 * 2.
    const AnimationCurve bump{{0, 0, 0, 2}, {1, 0, 0, 0}};
    EXPECT_NEAR(bump.Evaluate(0.5f), 0.25f, 1e-6f);
    // An infinite tangent holds the value until the next key.
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step{{0, 1, 0, inf}, {1, 5, 0, 0}};
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.f);
    // At the key's own time the new value applies at once, so the jump belongs to the right-hand
    // key.
    EXPECT_FLOAT_EQ(step.Evaluate(1.f), 5.f);
}

TEST(AnimationCurveTest, AddKeyKeepsKeysSortedAndRefusesATakenTime) {
    AnimationCurve c;
    EXPECT_FLOAT_EQ(c.Evaluate(3.f), 0.f);  // empty
    EXPECT_EQ(c.AddKey(2, 20), 0);
    // The result is the index after sorting: time 0 goes in front of time 2 and gets 0, then time
    // 1 lands between them and gets 1.
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(1, 10), 1);
    EXPECT_EQ(c.AddKey(1, 99), -1);
    // NaN has no place in a sorted list, so it is refused with the same -1 as a taken time.
    EXPECT_EQ(c.AddKey(std::nanf(""), 1.f), -1);
    ASSERT_EQ(c.length(), 3);
    EXPECT_FLOAT_EQ(c.keys[1].value, 10.f);
    EXPECT_FLOAT_EQ(c.duration(), 2.f);
    // One key: constant everywhere.
    const AnimationCurve single{{5, 3}};
    EXPECT_FLOAT_EQ(single.Evaluate(-100), 3.f);
    EXPECT_FLOAT_EQ(single.Evaluate(100), 3.f);
    // NaN compares false with both ends, so it needs an answer that does not depend on those
    // comparisons.
    EXPECT_FLOAT_EQ(single.Evaluate(std::nanf("")), 3.f);
}

}  // namespace
