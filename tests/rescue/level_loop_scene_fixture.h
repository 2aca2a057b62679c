#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/grids_of_tile_maker.h"
#include "board/ice_tile_socket.h"
#include "board/path_finding_system_on_grid_tamrik.h"
#include "board/path_found_class.h"
#include "content/game_scene_objects.h"
#include "content/level_loop_content.h"
#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"
#include "flow/current_level_values.h"
#include "flow/game_flow_essemtials.h"
#include "flow/game_management_main.h"
#include "flow/game_states_control.h"
#include "flow/level_result_evaluation_system.h"
#include "flow/level_values_holder.h"
#include "flow/ui_buttons_functions.h"
#include "input/input_mouse_system.h"
#include "input/player_right_left_movement.h"
#include "rescue/player_path_follow_system.h"
#include "support/engine_fixture.h"

namespace testing_support {

// A small game scene: the seven states and the flow singletons, one level whose water is a
// straight line of sockets along +x (socket i at x = i), the boat's start one cell before the
// first socket and the bear one cell past the last, and everything BuildLevelLoopContent adds.
class LevelLoopSceneTest : public EngineTest {
protected:
    static constexpr int kSockets = 4;

    // Builds the scene and runs its first frame (initialization and menu idle).
    void BuildScene(bool sceneRestartOnLevelTransition = true);
    // What the scene recipe builds; it runs again when the scene reloads.
    void BuildSceneObjects(bool sceneRestartOnLevelTransition);
    // Makes the search hold a solved walk over `indices` and announces it, as a chunk's drop would.
    void SolveWith(const std::vector<int>& indices);
    void TapToStart();

    template <class T>
    T* Find() const {
        return root->GetComponentInChildren<T>(true);
    }
    engine::SceneObject* Named(const std::string& name) const;
    std::string CurrentStateTitle() const;

    engine::SceneObject* root = nullptr;
    GameStatesControl* machine = nullptr;
    PathFindingSystemOnGridTamrik* search = nullptr;
    PlayerPathFollowSystem* boat = nullptr;
    std::vector<engine::SceneObject*> sockets;
    engine::SceneObject* playerStart = nullptr;
    engine::SceneObject* bearStart = nullptr;
};

// Header only: the rescue and the UI panel tests share it.


inline void LevelLoopSceneTest::BuildScene(bool sceneRestartOnLevelTransition) {
    // In the build list, so that next level and retry can reload it.
    engine().scenes().SetBuildList({{"Game", [this, sceneRestartOnLevelTransition] {
        BuildSceneObjects(sceneRestartOnLevelTransition);
    }}});
    engine().scenes().LoadSceneNow(0);
    RunFrames(1);
}

inline void LevelLoopSceneTest::BuildSceneObjects(bool sceneRestartOnLevelTransition) {
    {
        root = engine::SceneObject::Create("Game");
        content::GameSceneObjects built;
        built.sceneRoot = root;

        engine::SceneObject* statesRoot = engine::SceneObject::Create("States", root);
        built.statesRoot = statesRoot;
        machine = engine::SceneObject::Create("GameStatesControl", root)->AddComponent<GameStatesControl>();
        const char* titles[] = {"initialization", "menuIdle", "gameStart", "levelStart",
                                "gamePlay", "levelResult", "levelEnd"};
        engine::Handle<GameState>* refs[] = {&machine->initialization, &machine->menuIdle, &machine->gameStart,
                                             &machine->levelStart, &machine->gamePlay, &machine->levelResult,
                                             &machine->levelEnd};
        for (int i = 0; i < 7; ++i) {
            auto* state = engine::SceneObject::Create(titles[i], statesRoot)->AddComponent<GameState>();
            state->title = titles[i];
            state->index = i;
            *refs[i] = state;
        }
        auto* management = engine::SceneObject::Create("GameManagementMain", root)->AddComponent<GameManagementMain>();
        management->maxLevelIndex = 0;
        management->usePreferenceStore = true;
        engine::SceneObject* flow = engine::SceneObject::Create("Flow", root);
        flow->AddComponent<LevelResultEvaluationSystem>();
        flow->AddComponent<GameFlowEssemtials>();
        flow->AddComponent<InputMouseSystem>();
        flow->AddComponent<PlayerRightLeftMovement>();

        search = engine::SceneObject::Create("PathSearch", root)->AddComponent<PathFindingSystemOnGridTamrik>();
        engine::SceneObject::Create("CurrentLevelValues", root)->AddComponent<CurrentLevelValues>()->pathFindingSystemOnGridTamrik =
            search;

        engine::SceneObject* level = engine::SceneObject::Create("Level0", root);
        auto* grid = engine::SceneObject::Create("Grid", level)->AddComponent<GridsOfTileMaker>();
        sockets.clear();
        for (int i = 0; i < kSockets; ++i) {
            engine::SceneObject* s = engine::SceneObject::Create("Socket" + std::to_string(i), level);
            s->transform().SetPosition({static_cast<float>(i), 0.f, 0.f});
            auto* socket = s->AddComponent<IceTileSocket>();
            socket->gridIndex = i;
            grid->iceTileSockets.push_back(socket);
            sockets.push_back(s);
        }
        playerStart = engine::SceneObject::Create("PlayerInitialPos", level);
        playerStart->transform().SetPosition({-1.f, 0.f, 0.f});
        playerStart->transform().SetRotation(engine::Quaternion::LookRotation(engine::Vector3::right()));
        bearStart = engine::SceneObject::Create("BearPosOne", level);
        bearStart->transform().SetPosition({static_cast<float>(kSockets), 0.f, 0.f});
        engine::SceneObject* playerDance = engine::SceneObject::Create("PlayerDancingPos", level);
        playerDance->transform().SetPosition({-2.f, 0.f, 0.5f});
        engine::SceneObject* bearDance = engine::SceneObject::Create("BearDancingPos", level);
        bearDance->transform().SetPosition({-2.f, 0.f, -0.5f});

        auto* holder = engine::SceneObject::Create("LevelValuesHolder", root)->AddComponent<LevelValuesHolder>();
        LevelValuesHolder::LevelValue value;
        value.levelHolder = level;
        value.gridsOfTileMaker = grid;
        value.playerInitialPos = playerStart;
        value.playerDancingPos = playerDance;
        value.BearPosOne = bearStart;
        value.bearDancingPos = bearDance;
        value.startSocket = grid->iceTileSockets.front();
        value.destinationSocket = grid->iceTileSockets.back();
        holder->levelValues.push_back(value);

        engine::SceneObject* camera = engine::SceneObject::Create("MainCamera", root);
        camera->tag = "MainCamera";
        camera->AddComponent<engine::Camera>();
        built.cameraObject = camera;
        engine::SceneObject* ui = engine::SceneObject::Create("Ui", root);
        ui->AddComponent<engine::Canvas>();
        built.uiRoot = ui;
        built.levelsRoot = root;

        content::LevelSceneObjects levelObjects;
        levelObjects.data.size = kSockets;
        levelObjects.data.fieldOfView = 55.f;
        levelObjects.data.runSpeedMultiplier = 1.f;
        levelObjects.levelHolder = level;
        levelObjects.playerDancingPos = playerDance;
        levelObjects.bearDancingPos = bearDance;
        built.levels.push_back(levelObjects);

        content::BuildLevelLoopContent(built);
        management->sceneRestartOnLevelTransition = sceneRestartOnLevelTransition;
    }
    boat = Find<PlayerPathFollowSystem>();
}

inline void LevelLoopSceneTest::SolveWith(const std::vector<int>& indices) {
    auto walk = std::make_shared<PathFoundClass>();
    walk->pathSocketsIndices = indices;
    search->pathsFound = {walk};
    search->solvedPathIndex = 0;
    search->pathSolved = true;
    search->actionOnSolvingPath.Invoke();
}

inline void LevelLoopSceneTest::TapToStart() { UiButtonsFunctions::instance->ButtonTapToStart(); }

inline engine::SceneObject* LevelLoopSceneTest::Named(const std::string& name) const {
    std::function<engine::SceneObject*(engine::SceneObject*)> find = [&](engine::SceneObject* o) -> engine::SceneObject* {
        if (o->name == name) return o;
        for (const auto& child : o->children())
            if (engine::SceneObject* found = find(child.get())) return found;
        return nullptr;
    };
    return find(root);
}

inline std::string LevelLoopSceneTest::CurrentStateTitle() const {
    return machine->gameStateCurrent ? machine->gameStateCurrent->title : "";
}

}  // namespace testing_support
