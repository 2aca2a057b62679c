/*
 * Builds curves from keys and reads values between them. Constructors and factories go through
 * AddKey, which keeps the order by time that Evaluate's binary search relies on.
 */
#include "engine/curve/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> k) {
    for (const Keyframe& key : k) AddKey(key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.f;
    if (std::isnan(time)) return keys.front().value;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The clamps above leave a time strictly inside the curve, so a key exists on both sides.
    // Sorted keys with distinct times also keep dt above zero.
    auto hi = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(hi - 1);
    const Keyframe& b = *hi;
    const float dt = b.time - a.time;
    // Tested before the blend, where an infinite slope would give infinity or NaN instead of a
    // step.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    // With flat keys (0, 0) and (2, 10), time 0.5 gives s = 0.25, h01 = 0.15625 and the value
    // 1.5625.
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f, h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

int AnimationCurve::AddKey(Keyframe key) {
    // NaN compares false with every time, so it has no place in the sorted order.
    if (std::isnan(key.time)) return -1;
    auto at = std::lower_bound(keys.begin(), keys.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys.end() && at->time == key.time) return -1;
    auto inserted = keys.insert(at, key);
    return static_cast<int>(inserted - keys.begin());
}

float AnimationCurve::duration() const { return keys.size() < 2 ? 0.f : keys.back().time - keys.front().time; }

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    // AddKey would reject a second key at the same time and leave v0, so the single key takes the
    // end value.
    if (t0 == t1) return AnimationCurve{Keyframe{t0, v1}};
    return AnimationCurve{Keyframe{t0, v0}, Keyframe{t1, v1}};
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve{Keyframe{t0, v1}};
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve{Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    if (t0 == t1) return AnimationCurve{Keyframe{t0, value}};
    return AnimationCurve{Keyframe{t0, value}, Keyframe{t1, value}};
}

}  // namespace engine
