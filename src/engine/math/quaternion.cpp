/*
 * Builds, blends and takes apart rotations, using glm types for the heavier maths and the engine's
 * own struct for results. Euler angles are composed from turns about single axes, and eulerAngles
 * undoes exactly that composition, so the two must change together. A zero axis, forward direction
 * or quaternion gives the identity instead of NaN.
 */
#include "engine/math/quaternion.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/euler_angles.hpp>

namespace engine {
namespace {
glm::quat ToGlm(Quaternion q) { return glm::quat(q.w, q.x, q.y, q.z); }
Quaternion FromGlm(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
glm::vec3 ToGlm(Vector3 v) { return {v.x, v.y, v.z}; }
// fmod keeps the sign, so -30 needs the added turn to become 330. The last test makes values
// within rounding of 360 into 0.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0.f) r += 360.f;
    if (r >= 360.f - 1e-4f) r = 0.f;
    return r;
}
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.f) return identity();
    return FromGlm(glm::angleAxis(degrees * kDeg2Rad, ToGlm(n)));
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) * AngleAxis(zDeg, Vector3::forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.f) return identity();
    Vector3 r = Vector3::Cross(up, f).normalized();
    // Also true for a zero `up`. The f.y test picks a helper axis well away from f, so the second
    // cross product cannot vanish.
    if (r.sqrMagnitude() == 0.f) {
        // Forward parallel to up: any perpendicular right will do.
        r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::forward(), f).normalized();
    }
    Vector3 u = Vector3::Cross(f, r);
    glm::mat3 m(ToGlm(r), ToGlm(u), ToGlm(f));  // columns: right, up, forward
    return FromGlm(glm::normalize(glm::quat_cast(m)));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation; flipping b when the dot product is negative avoids the long
    // way round.
    if (Dot(a, b) < 0.f) b = {-b.x, -b.y, -b.z, -b.w};
    Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    glm::quat ga = ToGlm(a), gb = ToGlm(b);
    if (glm::dot(ga, gb) < 0.f) gb = -gb;
    return FromGlm(glm::normalize(glm::slerp(ga, gb, t)));
}

// The dot product is the cosine of half the angle: 0.7071 for a 90 degree turn. Capping it at 1
// keeps rounding from making acos return NaN.
float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::fabs(Dot(a.normalized(), b.normalized()));
    if (d > 1.f) d = 1.f;
    return 2.f * std::acos(d) * kRad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3; the cap at 1 stops it passing the target.
    return SlerpUnclamped(from, to, std::fmin(1.f, maxDegrees / angle));
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-8f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(ToGlm(normalized()));
    // m[col][row]; the x angle comes from the forward column's y component.
    float sx = -m[2][1];
    sx = sx > 1.f ? 1.f : (sx < -1.f ? -1.f : sx);
    float ax = std::asin(sx);
    float ay, az;
    if (std::fabs(sx) < 0.9999f) {
        ay = std::atan2(m[2][0], m[2][2]);
        az = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down, the y and z turns share one axis, so the whole turn is
        // given to y.
        ay = std::atan2(-m[0][2], m[0][0]);
        az = 0.f;
    }
    return {Wrap360(ax * kRad2Deg), Wrap360(ay * kRad2Deg), Wrap360(az * kRad2Deg)};
}

Quaternion Quaternion::operator*(Quaternion o) const { return FromGlm(ToGlm(*this) * ToGlm(o)); }

Vector3 Quaternion::operator*(Vector3 v) const {
    glm::vec3 r = ToGlm(*this) * ToGlm(v);
    return {r.x, r.y, r.z};
}

}  // namespace engine
