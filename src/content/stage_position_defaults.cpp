#include "content/stage_position_defaults.h"

#include "content/level_geometry.h"

namespace content {
namespace {
constexpr float kDancingGroundDistance = 1.2f;  // cells behind the boat's starting point
constexpr float kDancingSpread = 0.4f;          // cells either side of the boat's line
}  // namespace

engine::Vector3 StagePositionDefaults::OutwardOf(const LevelData& level, int index) {
    const int row = level.RowOf(index), collumn = level.CollumnOf(index);
    const int last = level.size - 1;
    // Nearest border; ties go to the near side, then left, right, far.
    const int toNear = collumn, toLeft = row, toRight = last - row, toFar = last - collumn;
    int best = toNear;
    engine::Vector3 out{0.f, 0.f, -1.f};
    if (toLeft < best) { best = toLeft; out = {-1.f, 0.f, 0.f}; }
    if (toRight < best) { best = toRight; out = {1.f, 0.f, 0.f}; }
    if (toFar < best) out = {0.f, 0.f, 1.f};
    return out;
}

engine::Vector3 StagePositionDefaults::BeyondBorder(const LevelData& level, int index) {
    const engine::Vector3 out = OutwardOf(level, index);
    const engine::Vector3 centre = LevelGeometry::CellCentre(level, level.RowOf(index), level.CollumnOf(index));
    const float edge = level.size * 0.5f + 0.5f;  // a cell centre just past the border
    if (out.x != 0.f) return {out.x * edge, 0.f, centre.z};
    return {centre.x, 0.f, out.z * edge};
}

void StagePositionDefaults::Apply(LevelData& level) {
    const engine::Vector3 startOut = OutwardOf(level, level.startIndex);
    const engine::Vector3 side{startOut.z, 0.f, -startOut.x};
    level.playerInitialPos = BeyondBorder(level, level.startIndex);
    level.bearPosOne = BeyondBorder(level, level.destinationIndex);
    const engine::Vector3 ground = level.playerInitialPos + startOut * kDancingGroundDistance;
    level.playerDancingPos = ground + side * kDancingSpread;
    level.bearDancingPos = ground - side * kDancingSpread;
}

}  // namespace content
