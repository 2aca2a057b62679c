#pragma once
// Header only: the frame-rate bench sets the same stage as the screenshot tests.
#include <functional>
#include <vector>

#include "board/path_finding_system_on_grid_tamrik.h"
#include "content/game_build_list.h"
#include "content/game_scene_recipe.h"
#include "content/level_library.h"
#include "engine/core/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/scene_components.h"
#include "engine/ui/text.h"
#include "flow/current_level_values.h"
#include "puzzle/level_solver.h"

namespace render_testing {

// The shipped levels, or the game's built-in level when none can be read (as the game does).
inline std::vector<puzzle::LevelData> PlayedLevels() {
    return content::GameSceneRecipe::LevelsToPlay(
        content::LevelLibrary::LoadFolder(content::LevelLibrary::DefaultFolder()).levels);
}

// The level with its chunks already where the solver would put them: the path is open, so a
// single search sets the boat off. False when the solver finds no answer.
inline bool MoveChunksToTheSolution(puzzle::LevelData& level) {
    const puzzle::LevelSolution solution = puzzle::LevelSolver(level).Solve();
    if (!solution.solved) return false;
    for (const puzzle::ChunkMove& m : solution.moves) {
        level.chunks[m.chunk].row = level.RowOf(m.to);
        level.chunks[m.chunk].collumn = level.CollumnOf(m.to);
    }
    return true;
}

inline void InstallGameScene(engine::Engine& engine, std::vector<puzzle::LevelData> levels) {
    engine.scenes().SetBuildList(content::GameBuildList::Make(std::move(levels)));
    engine.Boot();
    // Straight to the game scene: these stages have no SDK to wait for on the splash.
    engine.scenes().LoadSceneNow(engine.scenes().BuildIndexOf(content::GameSceneRecipe::kSceneName));
}

inline engine::Text* ShownTextStartingWith(const std::string& prefix) {
    engine::Text* found = nullptr;
    for (engine::Text* t : engine::ActiveComponentsInScenes<engine::Text>())
        if (t->text.rfind(prefix, 0) == 0) found = t;
    return found;
}

// From the menu of a solved level: taps the start button as a finger would, lets play begin
// and runs the path search, which starts the rescue run. `frames(n)` advances n frames.
// False when there is no start button to tap.
inline bool StartRescueRun(const std::function<void(int)>& frames) {
    frames(30);
    engine::Text* tap = ShownTextStartingWith("TAP TO START");
    if (!tap) return false;
    engine::ScriptedInput finger;
    finger.Tap(tap->screenRect().center());
    frames(30);
    CurrentLevelValues* level = CurrentLevelValues::instance.get();
    if (!level || !level->pathFindingSystemOnGridTamrik) return false;
    level->pathFindingSystemOnGridTamrik->PathFindPlease();
    return true;
}

}  // namespace render_testing
