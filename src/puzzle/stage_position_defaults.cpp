#include "puzzle/stage_position_defaults.h"

#include "puzzle/level_geometry.h"

namespace puzzle {
namespace {
constexpr float kDancingGroundDistance = 1.2f;  // cells behind the boat's starting point
constexpr float kDancingSpread = 0.4f;          // cells either side of the boat's line
}  // namespace

Point3 StagePositionDefaults::OutwardOf(const LevelData& level, int index, Side preferred) {
    const int row = level.RowOf(index), collumn = level.CollumnOf(index);
    const int last = level.size - 1;
    struct Border {
        int distance;
        Point3 out;
    };
    // Nearest border; a tie goes to the preferred side, then to the sides in this order.
    const Border near{collumn, {0.f, 0.f, -1.f}}, left{row, {-1.f, 0.f, 0.f}}, right{last - row, {1.f, 0.f, 0.f}},
        far{last - collumn, {0.f, 0.f, 1.f}};
    const Border order[4] = {preferred == Side::Near ? near : far, left, right, preferred == Side::Near ? far : near};
    Border best = order[0];
    for (const Border& b : order)
        if (b.distance < best.distance) best = b;
    return best.out;
}

Point3 StagePositionDefaults::BeyondBorder(const LevelData& level, int index, Side preferred) {
    const Point3 out = OutwardOf(level, index, preferred);
    const Point3 centre = LevelGeometry::CellCentre(level, level.RowOf(index), level.CollumnOf(index));
    const float edge = level.size * 0.5f + 0.5f;  // a cell centre just past the border
    if (out.x != 0.f) return {out.x * edge, 0.f, centre.z};
    return {centre.x, 0.f, out.z * edge};
}

void StagePositionDefaults::Apply(LevelData& level) {
    const Point3 startOut = OutwardOf(level, level.startIndex, Side::Near);
    const Point3 side{startOut.z, 0.f, -startOut.x};
    level.playerInitialPos = BeyondBorder(level, level.startIndex, Side::Near);
    level.bearPosOne = BeyondBorder(level, level.destinationIndex, Side::Far);
    const Point3 ground = level.playerInitialPos + startOut * kDancingGroundDistance;
    level.playerDancingPos = ground + side * kDancingSpread;
    level.bearDancingPos = ground - side * kDancingSpread;
}

}  // namespace puzzle
