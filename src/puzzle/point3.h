#pragma once

namespace puzzle {

// A point in the level holder's space (grid centre at the origin, one unit per cell), x right,
// y up, z forward: the puzzle's own, so level data needs no engine; the scene converts it.
struct Point3 {
    float x = 0.f, y = 0.f, z = 0.f;

    constexpr Point3 operator+(Point3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Point3 operator-(Point3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Point3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Point3&) const = default;
};

}  // namespace puzzle
