#pragma once
#include "puzzle/level_data.h"

namespace puzzle {

// Where the boat, the bear and the dancing spots go when a level file does not say: the boat
// waits one cell outside the grid beside the start, the bear one cell beyond the destination,
// and the dancing ground lies behind the boat's starting point.
class StagePositionDefaults {
public:
    static void Apply(LevelData& level);
    // The near side faces the camera: the boat starts there, the bear waits across the water.
    enum class Side { Near, Far };
    // Unit step from a cell out of the grid across its nearest border.
    static Point3 OutwardOf(const LevelData& level, int index, Side preferred);
    // Centre of the first cell outside the grid, straight out from a cell across that border.
    static Point3 BeyondBorder(const LevelData& level, int index, Side preferred);
};

}  // namespace puzzle
