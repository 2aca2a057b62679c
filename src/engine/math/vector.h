/*
 * Small value types and scalar helpers for the engine's maths, all defined in the header.
 * Interpolation comes in pairs: the clamped form limits t to 0..1 and the unclamped one
 * extrapolates, with the vector versions reusing the scalar clamp. Lengths are built on
 * sqrMagnitude, which skips the square root and so suits comparisons. Vectors too short to have a
 * reliable direction normalise to zero, which callers can test for.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <ostream>

namespace engine {

// World convention: x right, y up, z forward (left-handed, as the game's content assumes).

inline float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
// Needs lo <= hi; the low bound is tested first, and NaN passes through since both comparisons are
// false.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where v lies between a and b: 15 between 10 and 20 gives 0.5, and so it does with the ends
// swapped. Equal ends return 0 instead of dividing by zero.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }
// Returning the target itself once within maxDelta makes the value land exactly: towards 10 by 3,
// 9 gives 10 and 0 gives 3. A negative maxDelta moves away.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

struct Vector2 {
    float x = 0.f, y = 0.f;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison per component, so values that went through arithmetic may differ by
    // rounding.
    bool operator==(const Vector2&) const = default;

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // At a length of 1e-5 or less the result is the zero vector, not a unit one, which avoids
    // dividing by almost nothing.
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : Vector2{};
    }

    static Vector2 zero() { return {}; }
    static Vector2 one() { return {1.f, 1.f}; }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d = target - current;
        float dist = d.magnitude();
        // Past this test, d / dist is the unit direction, scaled to the step: (0, 0) towards (3,
        // 4) by 2.5 gives (1.5, 2). The zero test matters for a negative maxDelta, where equal
        // points would otherwise divide by zero.
        if (dist <= maxDelta || dist == 0.f) return target;
        return current + d / dist * maxDelta;
    }
};
inline Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0.f, y = 0.f, z = 0.f;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    bool operator==(const Vector3&) const = default;

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Same cut-off as Vector2; Quaternion's AngleAxis and LookRotation rely on the exact zero to
    // recognise a missing direction.
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }

    static Vector3 zero() { return {}; }
    static Vector3 one() { return {1.f, 1.f, 1.f}; }
    static Vector3 up() { return {0.f, 1.f, 0.f}; }
    static Vector3 down() { return {0.f, -1.f, 0.f}; }
    static Vector3 right() { return {1.f, 0.f, 0.f}; }
    static Vector3 left() { return {-1.f, 0.f, 0.f}; }
    static Vector3 forward() { return {0.f, 0.f, 1.f}; }
    static Vector3 back() { return {0.f, 0.f, -1.f}; }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: up x forward gives right, and swapping them gives left.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Component by component, unlike Dot, which sums the products.
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Never overshoots: returns the target once it is within maxDelta.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float dist = d.magnitude();
        if (dist <= maxDelta || dist == 0.f) return target;
        return current + d / dist * maxDelta;
    }
};
inline Vector3 operator*(float s, Vector3 v) { return v * s; }

inline std::ostream& operator<<(std::ostream& os, Vector2 v) { return os << "(" << v.x << ", " << v.y << ")"; }
inline std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

}  // namespace engine
