#pragma once
#include <memory>
#include <string>
#include <vector>

#include "board/path_finding_system_on_grid_tamrik.h"
#include "board/path_found_class.h"
#include "content/game_scene_recipe.h"
#include "content/level_holder_content.h"
#include "flow/current_level_values.h"
#include "flow/game_management_main.h"
#include "flow/game_states_control.h"
#include "flow/ui_buttons_functions.h"
#include "puzzle/level_file_parser.h"
#include "rescue/player_path_follow_system.h"
#include "support/engine_fixture.h"

namespace testing_support {

// The game scene as the game builds it, from one small level in text: a 4 x 4 grid whose near
// line (sockets 0 to 3, one unit apart along +x) runs from the boat's start to the bear, at a
// field of view of 55 degrees. The boat waits one unit before socket 0.
class LevelLoopSceneTest : public EngineTest {
protected:
    static constexpr const char* kLevelText =
        "name = Near Line\n"
        "fieldOfView = 55\n"
        "water:\n"
        ". . . .\n"
        ". . . .\n"
        ". . X .\n"
        "S . . D\n"
        "ice:\n"
        ". . . .\n"
        ". a . .\n"
        ". a . .\n"
        ". . . .\n";

    // Builds the scene through the game's recipe and runs its first frame (initialization and
    // menu idle).
    void BuildScene(bool sceneRestartOnLevelTransition = true) {
        const puzzle::LevelParseResult parsed = puzzle::LevelFileParser::Parse(kLevelText, "near_line.level");
        ASSERT_TRUE(parsed.ok()) << parsed.error.Describe();
        // In the build list, so that next level and retry can reload it.
        engine().scenes().SetBuildList({{content::GameSceneRecipe::kSceneName,
                                         [this, level = *parsed.level, sceneRestartOnLevelTransition] {
                                             Adopt(content::GameSceneRecipe::Build({level}),
                                                   sceneRestartOnLevelTransition);
                                         }}});
        engine().scenes().LoadSceneNow(0);
        RunFrames(1);
    }

    // Makes the search hold a solved walk over `indices` and announces it, as a chunk's drop would.
    void SolveWith(const std::vector<int>& indices) {
        auto walk = std::make_shared<PathFoundClass>();
        walk->pathSocketsIndices = indices;
        search->pathsFound = {walk};
        search->solvedPathIndex = 0;
        search->pathSolved = true;
        search->actionOnSolvingPath.Invoke();
    }
    void TapToStart() { UiButtonsFunctions::instance->ButtonTapToStart(); }

    template <class T>
    T* Find() const {
        return root->GetComponentInChildren<T>(true);
    }
    std::string CurrentStateTitle() const { return machine->gameStateCurrent ? machine->gameStateCurrent->title : ""; }

    engine::SceneObject* root = nullptr;
    GameStatesControl* machine = nullptr;
    PathFindingSystemOnGridTamrik* search = nullptr;
    PlayerPathFollowSystem* boat = nullptr;
    engine::SceneObject* playerStart = nullptr;
    engine::SceneObject* bearStart = nullptr;

private:
    // Runs again when the scene reloads.
    void Adopt(const content::GameSceneObjects& built, bool sceneRestartOnLevelTransition) {
        root = built.sceneRoot.get();
        machine = Find<GameStatesControl>();
        search = Find<PathFindingSystemOnGridTamrik>();
        boat = Find<PlayerPathFollowSystem>();
        playerStart = built.levels.front()->Objects().playerInitialPos.get();
        bearStart = built.levels.front()->Objects().BearPosOne.get();
        Find<GameManagementMain>()->sceneRestartOnLevelTransition = sceneRestartOnLevelTransition;
    }
};

}  // namespace testing_support
