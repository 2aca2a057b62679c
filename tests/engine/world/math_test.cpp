/*
 * Checks the vector, scalar and quaternion helpers against values that can be worked out by hand.
 * Most tests run a small table of inputs through one function and compare with a tolerance.
 * Rotations are compared through SameRotation rather than by component, because a quaternion and
 * its negative describe the same turn. Degenerate input, such as zero vectors, zero axes and
 * vertical look directions, is included because a plain formula would divide by zero there.
 */
#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/world/world_matchers.h"

using namespace engine;
using world_testing::Near;
using world_testing::SameRotation;

namespace {

// One step from one point towards another, with the point it must reach.
struct MoveCase {
    Vector3 from, to;
    float maxDelta;
    Vector3 expected;
};

TEST(MathTest, MoveTowardsStepsByAtMostMaxDeltaAndNeverOvershoots) {
    const MoveCase cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 3.f, {3, 0, 0}},
        {{0, 0, 0}, {0, 0, 2}, 5.f, {0, 0, 2}},   // within reach: lands exactly
        {{1, 1, 1}, {1, 1, 1}, 1.f, {1, 1, 1}},   // already there
        {{0, 0, 0}, {3, 4, 0}, 2.5f, {1.5f, 2, 0}},
        {{0, 0, 0}, {3, 4, 0}, 5.f, {3, 4, 0}},   // exactly the distance
    };
    for (const auto& c : cases) {
        Vector3 got = Vector3::MoveTowards(c.from, c.to, c.maxDelta);
        EXPECT_TRUE(Near(got, c.expected)) << c.from << " -> " << c.to;
        // The step may never end farther from the target than it began. The small slack allows for
        // rounding when from and to are equal or the step lands on the target.
        EXPECT_LE(Vector3::Distance(got, c.to), Vector3::Distance(c.from, c.to) + 1e-5f);
    }
    // Repeated steps arrive and then stay.
    Vector3 p{0, 0, 0};
    // The target is 3 away: four steps cover 2.8, the fifth closes the remaining 0.2, and the
    // other fifteen must not move the point.
    for (int i = 0; i < 20; ++i) p = Vector3::MoveTowards(p, {1, 2, 2}, 0.7f);
    EXPECT_EQ(p, Vector3(1, 2, 2));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {1, 0}, 5.f), Vector2(1, 0));
    EXPECT_FLOAT_EQ(MoveTowards(0.f, 1.f, 0.25f), 0.25f);
    // The target lies below the start, so the step runs downwards and is cut from 5 to the
    // distance of 1.
    EXPECT_FLOAT_EQ(MoveTowards(0.f, -1.f, 5.f), -1.f);
}

TEST(MathTest, LerpClampsItsParameterAndLerpUnclampedDoesNot) {
    struct Case { float t, clamped, unclamped; };
    // For t = -1 the free form gives 0 + 10 * -1 = -10, while the clamped one treats t as 0.
    const Case cases[] = {{-1.f, 0.f, -10.f}, {0.f, 0.f, 0.f}, {0.25f, 2.5f, 2.5f}, {1.f, 10.f, 10.f}, {2.f, 10.f, 20.f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Lerp(0.f, 10.f, c.t), c.clamped) << c.t;
        EXPECT_FLOAT_EQ(LerpUnclamped(0.f, 10.f, c.t), c.unclamped) << c.t;
        EXPECT_TRUE(Near(Vector3::Lerp({}, {10, 0, 0}, c.t), {c.clamped, 0, 0}));
        EXPECT_TRUE(Near(Vector3::LerpUnclamped({}, {10, 0, 0}, c.t), {c.unclamped, 0, 0}));
    }
}

TEST(MathTest, NormalisingATinyVectorGivesZeroInsteadOfNan) {
    EXPECT_EQ(Vector3(0, 0, 0).normalized(), Vector3::zero());
    // A length of 1e-7 is not zero, yet it counts as having no direction. Callers must expect a
    // zero vector for nearly equal points too.
    EXPECT_EQ(Vector3(1e-7f, 0, 0).normalized(), Vector3::zero());
    EXPECT_TRUE(Near(Vector3(0, 3, 4).normalized(), {0, 0.6f, 0.8f}));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 2, 3}, {4, 6, 3}), 5.f);
}

TEST(MathTest, EulerTurnsAxesTheWayTheLeftHandedWorldExpects) {
    struct Case { Vector3 euler, input, expected; };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},   // yaw right
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},    // pitch down
        {{0, 0, 90}, Vector3::right(), Vector3::up()},        // roll
        {{0, 180, 0}, Vector3::right(), Vector3::left()},
        {{0, 0, 0}, {1, 2, 3}, {1, 2, 3}},
    };
    for (const auto& c : cases) EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected)) << c.euler;
    // Angle-axis agrees with Euler on a single axis.
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90.f, Vector3::up()), Quaternion::Euler(0, 90, 0)));
    // A zero axis names no direction to turn about, so the angle is ignored.
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(30.f, {0, 0, 0}), Quaternion::identity()));
}

TEST(MathTest, EulerAnglesReadBackTheAnglesARotationWasBuiltFrom) {
    // Angles above 180 are included because a reading taken from arc functions comes out negative
    // there and has to be wrapped.
    const Vector3 angles[] = {{0, 0, 0}, {10, 20, 30}, {45, 0, 0}, {0, 270, 0}, {300, 45, 10}, {30, 200, 350}};
    for (Vector3 e : angles) {
        Quaternion q = Quaternion::Euler(e);
        Vector3 back = q.eulerAngles();
        // Several angle triples can describe one rotation, so the reading is turned back into a
        // quaternion before comparing.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q)) << e << " read back as " << back;
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.f);
            // The range is half open: a full turn has to read as 0, not 360.
            EXPECT_LT(a, 360.f);
        }
    }
    // With the pitch well inside 90 degrees the same triple comes back, so here the numbers
    // themselves can be compared.
    EXPECT_TRUE(Near(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-3f));
}

TEST(MathTest, LookRotationTurnsForwardToTheTargetAndKeepsUpAbove) {
    // The last direction is parallel to the default up, where the cross product that normally
    // gives the sideways axis vanishes.
    const Vector3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, -1, 2}, {0, -1, 0.001f}, {0, 1, 0}};
    for (Vector3 d : directions) {
        Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(q * Vector3::forward(), d.normalized())) << d;
        // The turned up stays perpendicular to forward and, unless forward is vertical, points upward.
        Vector3 up = q * Vector3::up();
        EXPECT_NEAR(Vector3::Dot(up, d.normalized()), 0.f, 1e-4f);
        // The height of the turned up is sqrt(1 - y²) for a unit forward, which is 0 when looking
        // straight up, so near-vertical directions are left out.
        if (std::fabs(d.normalized().y) < 0.99f) {
            EXPECT_GT(up.y, 0.f) << d;
        }
    }
    // A custom up: looking forward with up along +x rolls the object.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::forward(), Vector3::right()) * Vector3::up(), Vector3::right()));
    // A zero direction gives no forward to turn to, so the result is no turn at all.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation({0, 0, 0}), Quaternion::identity()));
}

TEST(MathTest, QuaternionLerpAndSlerpClampTheirParameter) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    struct Case { float t, expectedYaw; };
    const Case cases[] = {{-1.f, 0.f}, {0.f, 0.f}, {0.5f, 45.f}, {1.f, 90.f}, {3.f, 90.f}};
    for (const auto& c : cases) {
        EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, c.t), Quaternion::Euler(0, c.expectedYaw, 0))) << c.t;
        // Normalised lerp: the same ends and a unit result; exact halfway for a symmetric pair.
        Quaternion l = Quaternion::Lerp(a, b, c.t);
        // Dot of a quaternion with itself is its squared length. Without normalising, the midpoint
        // of this pair would be only cos(22.5°), about 0.924, long.
        EXPECT_NEAR(std::sqrt(Quaternion::Dot(l, l)), 1.f, 1e-5f);
        EXPECT_TRUE(SameRotation(l, Quaternion::Euler(0, c.expectedYaw, 0))) << c.t;
    }
    // Without clamping, t = 2 carries on along the same arc: twice 90 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.f), Quaternion::Euler(0, 180, 0)));
}

TEST(MathTest, QuaternionInterpolationTakesTheShorterArc) {
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 350, 0);
    // The same rotation as b with the opposite sign. Exactly one of the two has a negative dot
    // product with a, so the sign flip that picks the shorter arc is tested both ways.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    for (Quaternion target : {b, negB}) {
        // From 10 to 350 degrees the short way is 20 degrees through 0, so halfway is no turn; the
        // long way would give 180.
        EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, target, 0.5f), Quaternion::identity()));
        EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, target, 0.5f), Quaternion::identity()));
    }
    EXPECT_NEAR(Quaternion::Angle(a, b), 20.f, 1e-2f);
}

}  // namespace
