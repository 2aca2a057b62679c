/*
 * Puts the play-test level into a running scene and gives tests the helpers to play it. The
 * constructor parses the level, builds the scene, runs a frame and only then keeps pointers into
 * it. A drag turns board points into screen points, queues them as finger moves and runs frames
 * until the script is used up. Solves and highlight positions gather in members for the tests to
 * read.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/highlight_block_system.h"
#include "board/ice_tile_chunk.h"
#include "board/ice_tile_socket.h"
#include "board/path_finding_system_on_grid_tamrik.h"
#include "content/game_scene_recipe.h"
#include "content/level_holder_content.h"
#include "content/level_space.h"
#include "engine/camera/camera.h"
#include "engine/input/scripted_input.h"
#include "flow/current_level_values.h"
#include "flow/game_states_control.h"
#include "puzzle/level_file_parser.h"
#include "puzzle/level_geometry.h"
#include "support/engine_fixture.h"
#include "support/play_test_level.h"

namespace content {

using engine::Vector2;
using engine::Vector3;

// The game scene of the play-test level, played with a scripted finger.
class GameScenePlayTest : public testing_support::EngineTest {
protected:
    GameScenePlayTest() {
        puzzle::LevelParseResult parsed = puzzle::LevelFileParser::Parse(testing_support::kPlayTestLevel, "play.level");
        EXPECT_TRUE(parsed.ok()) << parsed.error.Describe();
        level = *parsed.level;
        LoadTestScene([&] { built = GameSceneRecipe::Build({level}); }, GameSceneRecipe::kSceneName);
        RunFrames(1);
        states = GameStatesControl::instance.get();
        search = CurrentLevelValues::instance->pathFindingSystemOnGridTamrik.get();
        // Counts every call, so a test can tell one solve from a repeated one.
        search->actionOnSolvingPath.Add([this] { ++solvedCount; });
        a = Chunk('a');
        b = Chunk('b');
        c = Chunk('c');
    }

    IceTileChunk* Chunk(char letter) const {
        // Chunks are matched by position: entry i of the parsed level is entry i of the built
        // scene. A letter the level lacks gives null.
        for (std::size_t i = 0; i < level.chunks.size(); ++i)
            if (level.chunks[i].letter == letter) return built.levels[0]->Objects().icetileChunks[i].get();
        return nullptr;
    }
    Vector3 Cell(int index) const {
        return ToVector3(puzzle::LevelGeometry::CellCentre(level, level.RowOf(index), level.CollumnOf(index)));
    }
    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    std::vector<int> Claimed(const IceTileChunk& chunk) const {
        std::vector<int> out;
        for (const auto& s : chunk.iceTileSocketsOccupied) out.push_back(s->gridIndex);
        // Sorted so that tests can compare with a plain list, whatever order the sockets are held
        // in.
        std::sort(out.begin(), out.end());
        return out;
    }
    void EnterGamePlay() { states->ChangeGameStateTo(states->gameStart.get()); }

    // Presses on the chunk and moves the finger over the place `cells` away, holds until the
    // chunk catches up, then lifts. Records the highlight's position every frame of the hold.
    void DragChunk(const IceTileChunk& chunk, Vector3 cells, int frames = 30) {
        // The second point is an offset from the grip, not a cell: Cell(12) - Cell(11) moves the
        // finger as far as those two cells lie apart.
        const Vector3 grip = chunk.transform().position();
        DragThrough({grip, grip + cells}, frames);
    }
    // Presses at the first world point and moves the finger through the screen points of the
    // others, `frames` frames per leg, then holds and lifts.
    void DragThrough(const std::vector<Vector3>& worldPoints, int frames = 30) {
        Vector2 from = ScreenOf(worldPoints.front());
        finger.Press(from);
        for (std::size_t leg = 1; leg < worldPoints.size(); ++leg) {
            const Vector2 to = ScreenOf(worldPoints[leg]);
            // The cast avoids whole-number division, which would give 0 until the last step. With
            // 30 frames, step 15 is halfway and step 30 is exactly `to`.
            for (int i = 1; i <= frames; ++i) finger.Move(from + (to - from) * (static_cast<float>(i) / frames));
            from = to;
        }
        finger.Wait(60);
        while (!finger.done()) {
            RunFrames(1);
            highlightTrail.push_back(HighlightBlockSystem::instance->highlightHolder->transform().position());
        }
        // Lifts only after the recording, so the trail's last entry is where the highlight stood
        // while the chunk was still held.
        finger.Release();
        RunFrames(1);
    }
    void Settle() { RunSeconds(3.0); }

    puzzle::LevelData level;
    GameSceneObjects built;
    GameStatesControl* states = nullptr;
    PathFindingSystemOnGridTamrik* search = nullptr;
    IceTileChunk *a = nullptr, *b = nullptr, *c = nullptr;
    int solvedCount = 0;
    // Grows over all drags of a test; no helper here clears it.
    std::vector<Vector3> highlightTrail;
    engine::ScriptedInput finger{engine::ScriptedInput::Pointer::Touch};
};

}  // namespace content
