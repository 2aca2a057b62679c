#pragma once
// A small puzzle board for chunk, picking and touch tests, built by the game's scene recipe from
// a level in text: a square socket grid centred on the origin (one unit per cell), chunks over
// it, the path search, the touch and drag parts, tap picking and the level flow. The recipe's
// camera is turned to look straight down, orthographic, at 100 pixels per cell.
#include <string>
#include <vector>

#include "board/grids_of_tile_maker.h"
#include "board/highlight_block_system.h"
#include "board/ice_tile_chunk.h"
#include "board/ice_tile_socket.h"
#include "board/path_finding_system_on_grid_tamrik.h"
#include "content/game_scene_recipe.h"
#include "content/level_holder_content.h"
#include "content/scene_layers.h"
#include "engine/camera/camera.h"
#include "engine/camera/screen.h"
#include "engine/scene/transform.h"
#include "flow/current_level_values.h"
#include "flow/game_states_control.h"
#include "input/input_mouse_system.h"
#include "input/player_right_left_movement.h"
#include "input/raycast_manage.h"
#include "input/raycast_system_tamrik.h"
#include "puzzle/level_file_parser.h"
#include "puzzle/level_file_writer.h"
#include "puzzle/stage_position_defaults.h"
#include "support/engine_fixture.h"

namespace chunk_test {

constexpr int kIceLayer = content::kIceChunkLayer;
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
    std::vector<ChunkPlacement> chunks;  // lettered a, b, c ... in this order
};

// The level file of a layout, as the level writer puts it.
inline std::string LevelText(const BoardLayout& b) {
    puzzle::LevelData level;
    level.name = "Board";
    level.size = b.size;
    level.blocked.assign(b.size * b.size, false);
    for (int i : b.blocked) level.blocked[i] = true;
    level.startIndex = b.start;
    level.destinationIndex = b.destination;
    for (std::size_t c = 0; c < b.chunks.size(); ++c) {
        const ChunkPlacement& p = b.chunks[c];
        level.chunks.push_back({static_cast<char>('a' + c), p.type, p.row, p.collumn, ChunkShapeTable::CellsX(p.type),
                                ChunkShapeTable::CellsZ(p.type)});
    }
    puzzle::StagePositionDefaults::Apply(level);  // so that no stage position is written
    return puzzle::LevelFileWriter::Write(level);
}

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

    // Builds the scene from the layout's level and runs its first frame, in which menu idle
    // publishes the level, hands the search its sockets and lets every chunk take its place.
    void LoadBoard(const BoardLayout& board) {
        layout = board;
        const int pixels = static_cast<int>(ScreenSize());
        engine::Screen::SetSize(pixels, pixels);
        const puzzle::LevelParseResult parsed = puzzle::LevelFileParser::Parse(LevelText(board), "board.level");
        ASSERT_TRUE(parsed.ok()) << parsed.error.Describe() << "\n" << LevelText(board);
        content::GameSceneObjects built;
        LoadTestScene([&] { built = content::GameSceneRecipe::Build({*parsed.level}); });
        Adopt(built);
        RunFrames(1);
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
    void Adopt(const content::GameSceneObjects& built) {
        const content::LevelSceneObjects& first = built.levels.front()->Objects();
        grid = first.gridsOfTileMaker.get();
        chunks.assign(first.icetileChunks.size(), nullptr);
        for (std::size_t i = 0; i < first.icetileChunks.size(); ++i)
            chunks[first.data.chunks[i].letter - 'a'] = first.icetileChunks[i].get();
        engine::SceneObject* root = built.sceneRoot.get();
        level = root->GetComponentInChildren<CurrentLevelValues>(true);
        search = level->pathFindingSystemOnGridTamrik.get();
        highlight = root->GetComponentInChildren<HighlightBlockSystem>(true);
        input = root->GetComponentInChildren<InputMouseSystem>(true);
        mover = root->GetComponentInChildren<PlayerRightLeftMovement>(true);
        mover->dragSensitivity = ScreenSize() / kPixelsPerCell;  // the chunk stays under the finger
        raycast = root->GetComponentInChildren<RaycastSystemTamrik>(true);
        picking = root->GetComponentInChildren<RaycastManage>(true);
        states = root->GetComponentInChildren<GameStatesControl>(true);
        search->actionOnSolvingPath.Add([this] { ++solvedCount; });

        engine::SceneObject* camera = built.cameraObject.get();
        camera->transform().SetPosition({0.f, 10.f, 0.f});
        camera->transform().SetRotation(engine::Quaternion::Euler(90.f, 0.f, 0.f));
        auto* lens = camera->GetComponent<engine::Camera>();
        lens->orthographic = true;
        lens->orthographicSize = ScreenSize() / kPixelsPerCell / 2.f;
    }
};

}  // namespace chunk_test
