/*
 * A colour value type that is opaque white by default and stores components as given, without
 * clamping them.
 */
#pragma once

namespace engine {

// Linear RGBA, each 0..1.
struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color black() { return {0.f, 0.f, 0.f, 1.f}; }
    static constexpr Color clear() { return {0.f, 0.f, 0.f, 0.f}; }
    // Holds t to 0..1 and blends alpha like the rest: white to clear at 0.25 gives 0.75 in all
    // four.
    static Color Lerp(Color a, Color b, float t) {
        t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

}  // namespace engine
