#pragma once
#include "engine/math/vector.h"
#include "puzzle/point3.h"

namespace content {

// A point of the puzzle model in the level holder's space, as the scene places it.
inline engine::Vector3 ToVector3(puzzle::Point3 p) { return {p.x, p.y, p.z}; }

}  // namespace content
