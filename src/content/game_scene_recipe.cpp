/*
 * Assembles the playable scene under one root object and returns handles to its main parts. Build
 * first settles which levels to play, then adds the game states, flow systems, sea, level holders,
 * path search, input and camera, and last the content builders that extend the scene. The
 * GameSceneObjects value carries results between these steps: each fills in handles that later
 * ones read, so the order of the calls matters.
 */
#include "content/game_scene_recipe.h"

#include <algorithm>
#include <string>

#include "board/level_board_model.h"
#include "board/path_finding_system_on_grid_tamrik.h"
#include "content/controls_content.h"
#include "content/game_services_content.h"
#include "content/game_states_builder.h"
#include "content/held_chunk_presenter.h"
#include "content/highlight_outlines_builder.h"
#include "content/level_captions_content.h"
#include "content/level_holder_content.h"
#include "content/level_loop_content.h"
#include "content/level_map_builder.h"
#include "content/level_scene_builder.h"
#include "content/move_controls_content.h"
#include "content/palette.h"
#include "content/scene_layers.h"
#include "content/sound_cues.h"
#include "content/tutorial_hand_builder.h"
#include "engine/camera/camera.h"
#include "engine/log/log.h"
#include "engine/physics/physics.h"
#include "engine/visual/shape_renderer.h"
#include "flow/current_level_values.h"
#include "flow/game_flow_essemtials.h"
#include "flow/game_management_main.h"
#include "flow/game_states_control.h"
#include "flow/level_manager.h"
#include "flow/level_result_evaluation_system.h"
#include "flow/level_values.h"
#include "flow/level_values_current.h"
#include "flow/level_values_holder.h"
#include "flow/rescue_progress_keeper.h"
#include "input/input_mouse_system.h"
#include "input/player_right_left_movement.h"
#include "input/raycast_manage.h"
#include "input/raycast_system_tamrik.h"
#include "input/reference_manager.h"
#include "puzzle/level_file_parser.h"

namespace content {
namespace {
using engine::SceneObject;

// A grid of three by three cells, used when there are no levels at all. It has to stay valid for
// LevelFileParser, since FallbackLevel uses the parsed level without testing for one.
constexpr const char* kFallbackLevelText =
    "name = Open Water\n"
    "water:\n"
    ". . D\n"
    ". . .\n"
    "S . .\n"
    "ice:\n"
    ". . .\n"
    "a a b\n"
    ". . .\n";

// Gives each system an object of its own under the parent. The returned pointer is for setting
// fields; the scene object holds the component.
template <class T>
T* System(SceneObject& parent, const char* name) {
    return SceneObject::Create(name, &parent)->AddComponent<T>();
}

void BuildStates(SceneObject& root, GameSceneObjects& built) {
    built.statesRoot = &GameStatesBuilder::Build(&root)->gameObject();
}

// Builds three lists in step: the holders in built.levels, the levelValues entries and the
// levelValuesToAssign records. Index i means the same level in all three, so an entry must never
// be skipped or reordered in just one of them.
void BuildLevels(SceneObject& root, const std::vector<puzzle::LevelData>& levels, GameSceneObjects& built) {
    SceneObject* levelsRoot = SceneObject::Create("Levels", &root);
    built.levelsRoot = levelsRoot;
    for (int i = 0; i < static_cast<int>(levels.size()); ++i)
        built.levels.emplace_back(LevelSceneBuilder::BuildHolder(*levelsRoot, levels[i], i));

    auto* holder = System<LevelValuesHolder>(root, "LevelValuesHolder");
    auto* records = System<LevelValues>(root, "LevelValues");
    System<LevelValuesCurrent>(root, "LevelValuesCurrent");
    // The rest of each record is filled in when its level's objects are built.
    for (const auto& level : built.levels) {
        // Only the holder is known at this point, since the level's own objects are built later.
        LevelValuesHolder::LevelValue value;
        value.levelHolder = &level->gameObject();
        holder->levelValues.push_back(std::move(value));

        LevelValues::LevelValuesToAssign record;
        record.title = level->level.name;
        record.levelHolder = &level->gameObject();
        records->levelValuesToAssign.push_back(std::move(record));
        // The holder keeps links to both lists so that it can complete its level's entries once
        // its objects exist.
        level->levelValuesHolder = holder;
        level->levelValues = records;
    }
}

void BuildFlow(SceneObject& root, int levelCount) {
    auto* management = System<GameManagementMain>(root, "GameManagementMain");
    management->usePreferenceStore = true;
    // The highest valid index, not a count: 12 levels give 11. LevelsToPlay supplies at least one
    // level, so this is never below 0.
    management->maxLevelIndex = levelCount - 1;
    management->autoGameStartAtMenuIdleBool = true;
    System<LevelManager>(root, "LevelManager");
    System<LevelResultEvaluationSystem>(root, "LevelResultEvaluationSystem");
    System<GameFlowEssemtials>(root, "GameFlowEssemtials");
    System<RescueProgressKeeper>(root, "RescueProgressKeeper");
}

void BuildInput(SceneObject& root) {
    SceneObject* input = SceneObject::Create("Input", &root);
    System<InputMouseSystem>(*input, "InputMouseSystem");
    auto* drag = System<PlayerRightLeftMovement>(*input, "PlayerRightLeftMovement");
    drag->dragModeCurrent = DragMode::FrontBack;
    drag->dragSensitivity = GameSceneRecipe::kDragSensitivity;
    // A held chunk stays under the finger at every window size and camera pose.
    drag->followPointerOnPlane = true;
    auto* raycast = System<RaycastSystemTamrik>(*input, "RaycastSystemTamrik");
    // Limits the ray to the ice chunk layer, so the sea, the boat or scenery on other layers
    // cannot block a touch on a chunk.
    raycast->layerForRaycast = kIceChunkLayerMask;
    System<RaycastManage>(*input, "RaycastManage");
    System<ReferenceManager>(*input, "ReferenceManager");
}

void BuildCamera(SceneObject& root, const std::vector<puzzle::LevelData>& levels, GameSceneObjects& built) {
    SceneObject* cameraObject = SceneObject::Create("Main Camera", &root);
    cameraObject->tag = "MainCamera";
    // High behind the near edge, looking down across the grid.
    cameraObject->transform().SetPosition({0.f, 9.5f, -8.5f});
    // From height 9.5 at z -8.5, this direction reaches the ground at z 0.5, so the view is
    // centred just beyond the middle of the scene. Change the position and the direction together
    // to keep that point.
    cameraObject->transform().SetRotation(engine::Quaternion::LookRotation({0.f, -9.5f, 9.f}));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // Starts with the first level's view. The list must not be empty here, which LevelsToPlay
    // ensures.
    camera->fieldOfView = levels.front().fieldOfView;
    camera->backgroundColor = palette::kSky;
    // In a wide window the board, the boat and the bear still fill the middle of the screen;
    // any closer and the dock at the board's foot slips under the start button.
    camera->maxWideZoom = 1.45f;
    built.cameraObject = cameraObject;
}

void BuildSea(SceneObject& root) {
    SceneObject* sea = SceneObject::Create("Sea", &root);
    // Slightly below zero, so the flat sea does not share a plane with surfaces at height 0, where
    // the two would flicker.
    sea->transform().SetPosition({0.f, -0.01f, 0.f});
    auto* shape = sea->AddComponent<engine::ShapeRenderer>();
    shape->shape = engine::ShapeRenderer::Shape::Plane;
    shape->size = {60.f, 1.f, 60.f};
    shape->color = palette::kDeepWater;
    shape->waves = palette::kWaterSwell;
}

}  // namespace

puzzle::LevelData GameSceneRecipe::FallbackLevel() {
    return *puzzle::LevelFileParser::Parse(kFallbackLevelText, "built-in level").level;
}

// The result is never empty, and the rest of Build depends on that: the camera reads the first
// level and the flow subtracts one from the count. The built-in level is used only when there are
// no others, never added to them.
std::vector<puzzle::LevelData> GameSceneRecipe::LevelsToPlay(const std::vector<puzzle::LevelData>& files) {
    if (!files.empty()) return files;
    return {FallbackLevel()};
}

GameSceneObjects GameSceneRecipe::Build(const std::vector<puzzle::LevelData>& levelFiles) {
    if (levelFiles.empty()) engine::Log::Error("Game scene: no level could be read; playing the built-in level");
    const std::vector<puzzle::LevelData> levels = LevelsToPlay(levelFiles);
    engine::LayerMask::SetLayerName(kIceChunkLayer, "IceChunk");
    GameSceneObjects built;
    SceneObject* root = SceneObject::Create("GameScene");
    built.sceneRoot = root;
    // The states come first because later builders look them up in the tree, as the controls do to
    // find the menu's panel.
    BuildStates(*root, built);
    BuildFlow(*root, static_cast<int>(levels.size()));
    BuildSea(*root);
    BuildLevels(*root, levels, built);

    SceneObject* search = SceneObject::Create("PathFindingSystemOnGridTamrik", root);
    auto* registry = System<CurrentLevelValues>(*root, "CurrentLevelValues");
    // The search component lives on its own object, and CurrentLevelValues holds the reference to
    // it through which the rest of this function reaches it.
    registry->pathFindingSystemOnGridTamrik = search->AddComponent<PathFindingSystemOnGridTamrik>();
    // With the levels' grids built: the first drop of the largest searches as fast as the next.
    int largestGrid = 0;
    // One reservation covers all the levels: grids of 9, 20 and 16 cells reserve for 20. A level
    // left out of this list could need more memory during play.
    for (const puzzle::LevelData& level : levels) largestGrid = std::max(largestGrid, level.cellCount());
    registry->pathFindingSystemOnGridTamrik->ReserveSearchMemory(largestGrid);
    System<LevelBoardModel>(*root, "LevelBoardModel")->levels = levels;

    BuildInput(*root);
    HighlightOutlinesBuilder::Build(*root);
    System<HeldChunkPresenter>(*root, "HeldChunkPresenter");
    BuildCamera(*root, levels, built);
    // Must be set before the builders below, which receive it through built; without a UI root
    // BuildControlsContent logs an error and adds nothing.
    built.uiRoot = SceneObject::Create("UiRoot", root);
    BuildLevelLoopContent(built);
    LevelMapBuilder::Build(built);
    // Follows BuildLevelLoopContent because it searches the tree for the menu panel and the level
    // number texts. Run earlier, it would find none and leave out the level names and the menu's
    // notices without an error.
    BuildControlsContent(built);
    BuildMoveControlsContent(built);
    TutorialHandBuilder::Build(built);
    LevelCaptionsContent::Build(built);
    SoundCues::AddTo(built);
    BuildGameServicesContent(built);
    return built;
}

}  // namespace content
