#pragma once
#include <vector>

#include "content/game_scene_objects.h"
#include "flow/level_captions.h"
#include "puzzle/level_data.h"
#include "puzzle/level_solver.h"

namespace content {

// The onboarding lines of the levels and where they show: under the level's title in play.
struct LevelCaptionsContent {
    static constexpr const char* kDragCaption = "Drag the ice to open a way for the boat";
    // Enough for every designer level; a level past it gets no caption that needs its answer.
    static constexpr long long kSolverStateLimit = 20'000;

    // The fewest moves of `level`, or none when the solver gives up within the limit above.
    static puzzle::LevelSolution SolutionOf(const puzzle::LevelData& level);
    // What level `index` brings, most worth saying first: the drag on the first level; later,
    // a rock, a long floe, a floe that moves twice, more than one floe to move, each unless the
    // first level has it too (the tutorial shows it there).
    static std::vector<LevelCaptions::Novelty> NoveltiesOf(const std::vector<puzzle::LevelData>& levels, int index);

    static void Build(GameSceneObjects& built);
};

}  // namespace content
