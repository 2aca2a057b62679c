#pragma once
// A small puzzle board for chunk, picking and touch tests: a square socket grid centred on the
// origin (one unit per cell), chunks over it, the path search, the touch and drag parts, tap
// picking, the level flow's switches, and an orthographic camera looking straight down at
// 100 pixels per cell.
#include <vector>

#include "board/grids_of_tile_maker.h"
#include "board/highlight_block_system.h"
#include "board/ice_tile_chunk.h"
#include "board/ice_tile_socket.h"
#include "board/ice_tile_unit.h"
#include "board/path_finding_system_on_grid_tamrik.h"
#include "engine/camera/camera.h"
#include "engine/camera/screen.h"
#include "engine/curve/animation_curve.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/transform.h"
#include "flow/current_level_values.h"
#include "flow/game_flow_essemtials.h"
#include "flow/game_state.h"
#include "flow/game_states_control.h"
#include "input/input_mouse_system.h"
#include "input/player_right_left_movement.h"
#include "input/raycast_manage.h"
#include "input/raycast_system_tamrik.h"
#include "input/reference_manager.h"
#include "support/engine_fixture.h"

namespace chunk_test {

constexpr int kIceLayer = 8;
constexpr float kPixelsPerCell = 100.f;

struct ChunkPlacement {
    ChunkTYpe type = ChunkTYpe::square;
    int row = 0;      // lowest covered cell along x
    int collumn = 0;  // lowest covered line along z
};

struct BoardLayout {
    int size = 3;
    std::vector<int> blocked;  // grid indices of Filled sockets
    int start = 0;
    int destination = 8;
    std::vector<ChunkPlacement> chunks;
};

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline engine::Vector2 CellsOf(ChunkTYpe type) {
    const engine::Vector2 half = ChunkTYpeHalfExtent(type);
    return {half.x * 2.f, half.y * 2.f};
}

class BoardSceneTest : public testing_support::EngineTest {
protected:
    // World position of a cell's centre.
    engine::Vector3 CellCentre(float row, float collumn) const {
        const float offset = 0.5f - static_cast<float>(layout.size) / 2.f;
        return {row + offset, 0.f, collumn + offset};
    }
    // Where a chunk of this shape sits when its lowest cell is (row, collumn).
    engine::Vector3 ChunkCentre(ChunkTYpe type, float row, float collumn) const {
        const engine::Vector2 cells = CellsOf(type);
        return CellCentre(row + (cells.x - 1.f) / 2.f, collumn + (cells.y - 1.f) / 2.f);
    }
    // The screen pixel over a world point of the grid plane.
    engine::Vector2 ScreenPointOver(engine::Vector3 world) const {
        const float half = ScreenSize() / 2.f;
        return {half + world.x * kPixelsPerCell, half + world.z * kPixelsPerCell};
    }
    float ScreenSize() const { return kPixelsPerCell * static_cast<float>(layout.size + 2); }

    IceTileSocket* Socket(int index) const { return grid->iceTileSockets[index].get(); }
    std::vector<int> ClaimedIndices(const IceTileChunk& chunk) const {
        std::vector<int> out;
        for (const auto& s : chunk.iceTileSocketsOccupied) out.push_back(s ? s->gridIndex : -1);
        return out;
    }
    std::vector<int> OccupiedIndices() const {
        std::vector<int> out;
        for (const auto& s : grid->iceTileSockets)
            if (s->GetSocketState() == IceTileSocketState::Occupied) out.push_back(s->gridIndex);
        return out;
    }
    int ActiveOutline() const {
        for (int i = 0; i < static_cast<int>(highlight->highlights.size()); ++i)
            if (highlight->highlights[i]->activeSelf()) return i;
        return -1;
    }

    // Builds the board, runs the first frame (start hooks), then prepares the level the way
    // menu idle does: publish it, hand the search its sockets, let every chunk take its place.
    void LoadBoard(const BoardLayout& board) {
        layout = board;
        const int pixels = static_cast<int>(ScreenSize());
        engine::Screen::SetSize(pixels, pixels);
        LoadTestScene([this] { BuildScene(); });
        BuildGrid();
        RunFrames(1);

        level->gridsOfTileMaker = grid;
        level->startSocket = Socket(layout.start);
        level->destinationSocket = Socket(layout.destination);
        level->icetileChunks.assign(chunks.begin(), chunks.end());
        search->socketStart = level->startSocket;
        search->socketDestination = level->destinationSocket;
        for (IceTileChunk* chunk : chunks) chunk->InitialTasks();
    }

    // Play begins: the game-play entry switches touch, dragging and picking on.
    void EnterGamePlay() { states->ChangeGameStateTo(states->gamePlay.get()); }

    BoardLayout layout;
    CurrentLevelValues* level = nullptr;
    PathFindingSystemOnGridTamrik* search = nullptr;
    GridsOfTileMaker* grid = nullptr;
    HighlightBlockSystem* highlight = nullptr;
    std::vector<IceTileChunk*> chunks;
    InputMouseSystem* input = nullptr;
    PlayerRightLeftMovement* mover = nullptr;
    RaycastSystemTamrik* raycast = nullptr;
    RaycastManage* picking = nullptr;
    GameStatesControl* states = nullptr;
    int solvedCount = 0;

private:
    void BuildScene() {
        using engine::SceneObject;
        auto* camera = SceneObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->transform().SetPosition({0.f, 10.f, 0.f});
        camera->transform().SetRotation(engine::Quaternion::Euler(90.f, 0.f, 0.f));
        auto* lens = camera->AddComponent<engine::Camera>();
        lens->orthographic = true;
        lens->orthographicSize = ScreenSize() / kPixelsPerCell / 2.f;

        BuildStates();
        search = SceneObject::Create("PathSearch")->AddComponent<PathFindingSystemOnGridTamrik>();
        level = SceneObject::Create("CurrentLevelValues")->AddComponent<CurrentLevelValues>();
        level->pathFindingSystemOnGridTamrik = search;

        auto* gridObject = SceneObject::Create("Grid");
        grid = gridObject->AddComponent<GridsOfTileMaker>();
        grid->gridHolder = SceneObject::Create("GridHolder", gridObject);
        grid->widthHeight = {layout.size, layout.size};
        grid->iceTileSocketTemplate = {"Socket", [](SceneObject& root) { root.AddComponent<IceTileSocket>(); }};

        BuildHighlight();
        auto* chunksHolder = SceneObject::Create("Chunks");
        for (const ChunkPlacement& p : layout.chunks) chunks.push_back(BuildChunk(p, chunksHolder));

        input = SceneObject::Create("Input")->AddComponent<InputMouseSystem>();
        mover = SceneObject::Create("Mover")->AddComponent<PlayerRightLeftMovement>();
        mover->dragModeCurrent = DragMode::FrontBack;
        mover->dragSensitivity = ScreenSize() / kPixelsPerCell;  // the chunk stays under the finger
        raycast = SceneObject::Create("Raycast")->AddComponent<RaycastSystemTamrik>();
        raycast->layerForRaycast = 1 << kIceLayer;
        picking = SceneObject::Create("Picking")->AddComponent<RaycastManage>();
        SceneObject::Create("References")->AddComponent<ReferenceManager>();
        // Play switches touch and dragging on, a found path switches them off.
        SceneObject::Create("GameFlow")->AddComponent<GameFlowEssemtials>();
    }

    void BuildStates() {
        auto* holder = engine::SceneObject::Create("States");
        states = holder->AddComponent<GameStatesControl>();
        engine::Handle<GameState>* slots[] = {&states->initialization, &states->menuIdle,    &states->gameStart,
                                              &states->levelStart,     &states->gamePlay,    &states->levelResult,
                                              &states->levelEnd};
        for (int i = 0; i < 7; ++i) {
            auto* state = engine::SceneObject::Create("State", holder)->AddComponent<GameState>();
            state->index = i;
            *slots[i] = state;
        }
    }

    void BuildHighlight() {
        auto* object = engine::SceneObject::Create("Highlight");
        highlight = object->AddComponent<HighlightBlockSystem>();
        highlight->highlightHolder = engine::SceneObject::Create("HighlightHolder", object);
        for (int i = 0; i < 5; ++i)
            highlight->highlights.emplace_back(engine::SceneObject::Create("Outline", highlight->highlightHolder.get()));
    }

    IceTileChunk* BuildChunk(const ChunkPlacement& p, engine::SceneObject* parent) {
        auto* object = engine::SceneObject::Create("Chunk", parent);
        object->layer = kIceLayer;
        object->transform().SetLocalPosition(ChunkCentre(p.type, p.row, p.collumn));
        auto* chunk = object->AddComponent<IceTileChunk>();
        chunk->chunkTypeCurrent = p.type;
        chunk->curveRaise = engine::AnimationCurve::Linear(0.f, -1.f, 1.f, 0.f);
        chunk->chunkObj = engine::SceneObject::Create("Body", object);
        const engine::Vector2 cells = CellsOf(p.type);
        object->AddComponent<engine::BoxCollider>()->size = {cells.x, 0.5f, cells.y};
        for (int x = 0; x < static_cast<int>(cells.x); ++x)
            for (int z = 0; z < static_cast<int>(cells.y); ++z) {
                auto* unitObject = engine::SceneObject::Create("Unit", object);
                unitObject->transform().SetLocalPosition(
                    {static_cast<float>(x) - (cells.x - 1.f) / 2.f, 0.f, static_cast<float>(z) - (cells.y - 1.f) / 2.f});
                chunk->iceTileUnitsInside.emplace_back(unitObject->AddComponent<IceTileUnit>());
            }
        return chunk;
    }

    void BuildGrid() {
        grid->BuildTheGrid();
        for (int index : layout.blocked) Socket(index)->ChangeSocketStateTo(IceTileSocketState::Filled);
        search->actionOnSolvingPath.Add([this] { ++solvedCount; });
    }
};

}  // namespace chunk_test
