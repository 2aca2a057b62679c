#pragma once
#include <vector>

namespace engine {

// Tangents are slopes (value per unit of time); an infinite tangent holds the value (a step).
struct Keyframe {
    float time = 0.f, value = 0.f, inTangent = 0.f, outTangent = 0.f;
    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v, float in = 0.f, float out = 0.f) : time(t), value(v), inTangent(in), outTangent(out) {}
    bool operator==(const Keyframe&) const = default;
};

// A designer curve: cubic Hermite segments between keys sorted by time, clamped to the first
// and last key outside them. An empty curve evaluates to 0.
class AnimationCurve {
public:
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> k);

    float Evaluate(float time) const;
    // Keeps the keys sorted; returns the new key's index, or -1 when a key already sits at that time.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
    int length() const { return static_cast<int>(keys.size()); }
    // Time of the last key minus the first (0 for fewer than two keys).
    float duration() const;

    // Flat tangents at both ends: starts and stops gently.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);
};

}  // namespace engine
