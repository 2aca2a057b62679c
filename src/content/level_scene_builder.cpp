/*
 * Turns level data into scene objects in two stages. BuildHolder makes a holder that carries the
 * data and its index, and BuildContent later fills that holder and returns pointers to what it
 * made. The grid has to come first: blocked cells, start and destination are all looked up by
 * index in its sockets, and the boat and the bear are turned towards two of those sockets.
 */
#include "content/level_scene_builder.h"

#include <string>

#include "board/grids_of_tile_maker.h"
#include "board/ice_tile_chunk.h"
#include "board/ice_tile_socket.h"
#include "content/figure_models.h"
#include "content/ice_chunk_builder.h"
#include "content/level_grid_factory.h"
#include "content/level_holder_content.h"
#include "content/level_space.h"
#include "content/palette.h"
#include "content/shape_parts.h"
#include "engine/log/log.h"
#include "engine/math/quaternion.h"
#include "engine/visual/shape_renderer.h"

namespace content {
namespace {

// The rock is a child of the socket, so it keeps its place when the socket or the whole level
// moves. Its two overlapping shapes share one colour and read as a single stone.
void MarkBlocked(IceTileSocket& socket) {
    socket.ChangeSocketStateTo(IceTileSocketState::Filled);
    socket.IceTileUpdateAsState();
    // The fill only shows while a level is edited; in play a rock stands in the cell.
    engine::SceneObject* rock = engine::SceneObject::Create("Rock", &socket.gameObject());
    AddShape(*rock, engine::ShapeRenderer::Shape::Cylinder, {0.8f, 0.3f, 0.8f}, palette::kBlockedRock, {0.f, 0.08f, 0.f});
    AddShape(*rock, engine::ShapeRenderer::Shape::Sphere, {0.7f, 0.5f, 0.66f}, palette::kBlockedRock, {0.f, 0.2f, 0.f});
}

engine::SceneObject* StagePoint(engine::SceneObject& parent, const char* name, engine::Vector3 at) {
    engine::SceneObject* point = engine::SceneObject::Create(name, &parent);
    point->transform().SetLocalPosition(at);
    return point;
}

}  // namespace

LevelHolderContent* LevelSceneBuilder::BuildHolder(engine::SceneObject& levelsRoot, const puzzle::LevelData& level,
                                                   int levelIndex) {
    // Object names count from one while levelIndex counts from zero, so index 0 is named Level_1.
    engine::SceneObject* holder = engine::SceneObject::Create("Level_" + std::to_string(levelIndex + 1), &levelsRoot);
    auto* content = holder->AddComponent<LevelHolderContent>();
    content->level = level;
    content->levelIndex = levelIndex;
    // The slot is taken now, while the holder is made, and kept on the component for the content
    // that is built later.
    content->creationSlot = engine::Engine::Current().KeepCreationSlot(LevelHolderContent::kCreationSlot);
    return content;
}

LevelSceneObjects LevelSceneBuilder::BuildContent(engine::SceneObject& holder, const puzzle::LevelData& level) {
    LevelSceneObjects built;
    built.data = level;
    built.levelHolder = &holder;

    GridsOfTileMaker* grid = LevelGridFactory::Build(holder, level.size);
    built.gridsOfTileMaker = grid;
    const auto& sockets = grid->iceTileSockets;
    // Everything below uses cell indices on the socket list, so the counts must agree. With 24
    // sockets for 25 cells the result carries just the data, the holder and the grid; sockets,
    // chunks and stage points stay at their defaults.
    if (static_cast<int>(sockets.size()) != level.cellCount()) {
        engine::Log::Error("Level " + level.fileName + ": the grid maker built " + std::to_string(sockets.size()) +
                           " sockets for " + std::to_string(level.cellCount()) + " cells; the level is left empty");
        return built;
    }
    for (int i = 0; i < static_cast<int>(sockets.size()); ++i)
        if (level.blocked[i] && sockets[i]) MarkBlocked(*sockets[i]);
    // Both indices come from the level data and must lie between 0 and cellCount() - 1.
    built.startSocket = sockets[level.startIndex];
    built.destinationSocket = sockets[level.destinationIndex];

    engine::SceneObject* chunks = engine::SceneObject::Create("Chunks", &holder);
    for (const puzzle::LevelChunk& chunk : level.chunks)
        built.icetileChunks.emplace_back(IceChunkBuilder::Build(*chunks, level, chunk));

    engine::SceneObject* stage = engine::SceneObject::Create("Stage", &holder);
    engine::SceneObject* boatStart = StagePoint(*stage, "PlayerInitialPos", ToVector3(level.playerInitialPos));
    // The boat waits facing the start socket it rows to first.
    const engine::Vector3 toStart = sockets[level.startIndex]->transform().position() - boatStart->transform().position();
    // The positions compared are world ones because the socket and the point hang under different
    // parents. The test is on the squared length, so 1e-6 means a distance of 0.001; nearer than
    // that there is no usable direction and the point keeps its rotation.
    if (toStart.sqrMagnitude() > 1e-6f) boatStart->transform().SetRotation(engine::Quaternion::LookRotation(toStart));
    built.playerInitialPos = boatStart;
    FigureModels::Dock(*boatStart);
    built.playerDancingPos = StagePoint(*stage, "PlayerDancingPos", ToVector3(level.playerDancingPos));
    engine::SceneObject* bearWaits = StagePoint(*stage, "BearPosOne", ToVector3(level.bearPosOne));
    // The bear waits facing the board and the boat coming for it.
    const engine::Vector3 toBoard = sockets[level.destinationIndex]->transform().position() - bearWaits->transform().position();
    if (toBoard.sqrMagnitude() > 1e-6f) bearWaits->transform().SetRotation(engine::Quaternion::LookRotation(toBoard));
    built.BearPosOne = bearWaits;
    built.bearDancingPos = StagePoint(*stage, "BearDancingPos", ToVector3(level.bearDancingPos));
    return built;
}

}  // namespace content
