/*
 * Turns one chunk record of a level into scene objects: a chunk object at the chunk's centre, with
 * the collider and the IceTileChunk component, and children for the visible body and the covered
 * cells. The chunk component is given links to the body and to the units, so later code reaches
 * them through it.
 */
#include "content/ice_chunk_builder.h"

#include <string>

#include "board/ice_tile_chunk.h"
#include "board/ice_tile_unit.h"
#include "content/level_space.h"
#include "content/palette.h"
#include "content/scene_layers.h"
#include "engine/physics/box_collider.h"
#include "engine/visual/shape_renderer.h"
#include "puzzle/level_geometry.h"

namespace content {
namespace {
constexpr float kBodyHeight = 0.3f;
// Taken off the whole side, half at each end: a side of 2 cells is drawn 1.84 long, and two
// touching chunks show a gap of 0.16.
constexpr float kBodyInset = 0.16f;  // water shows between neighbouring chunks
constexpr float kBodyBevel = 0.06f;

// Sunk to afloat with a small overshoot, so a chunk bobs as it settles.
engine::AnimationCurve RiseCurve() {
    // Each key starts with time and height: -1 at the start, 0.12 above rest at 0.7, and back to 0
    // at the end.
    return engine::AnimationCurve{{0.f, -1.f, 0.f, 2.5f}, {0.7f, 0.12f, 0.f, 0.f}, {1.f, 0.f, 0.f, 0.f}};
}
}  // namespace

IceTileChunk* IceChunkBuilder::Build(engine::SceneObject& chunksHolder, const puzzle::LevelData& level,
                                     const puzzle::LevelChunk& chunk) {
    engine::SceneObject* object = engine::SceneObject::Create(std::string("Chunk_") + chunk.letter, &chunksHolder);
    object->layer = kIceChunkLayer;
    object->transform().SetLocalPosition(ToVector3(puzzle::LevelGeometry::ChunkCentre(level, chunk)));
    const float sizeX = static_cast<float>(chunk.cellsX), sizeZ = static_cast<float>(chunk.cellsZ);

    auto* collider = object->AddComponent<engine::BoxCollider>();
    // Covers the full cells without the body's inset, so the gaps seen between chunks are still
    // part of a collider. It is twice the body's height, 0.6 against 0.3.
    collider->size = {sizeX, kBodyHeight * 2.f, sizeZ};

    auto* iceChunk = object->AddComponent<IceTileChunk>();
    iceChunk->chunkTypeCurrent = chunk.chunkType;
    iceChunk->curveRaise = RiseCurve();

    engine::SceneObject* body = engine::SceneObject::Create("Body", object);
    auto* shape = body->AddComponent<engine::ShapeRenderer>();
    shape->size = {sizeX - kBodyInset, kBodyHeight, sizeZ - kBodyInset};
    // The centre is raised by 0.075, so the body spans -0.075 to 0.225 and a quarter of it lies
    // under the water line.
    shape->offset = {0.f, kBodyHeight * 0.25f, 0.f};  // mostly above the water line
    shape->color = palette::kIce;
    shape->bevel = kBodyBevel;
    shape->receivesShadows = true;
    // The body is a child of its own, so it can be moved or redrawn without shifting the collider
    // or the units.
    iceChunk->chunkObj = body;

    const puzzle::Point3 centre = puzzle::LevelGeometry::ChunkCentre(level, chunk);
    // Units are stored with x running fastest: the one for (x, z) has index z * cellsX + x.
    for (int z = 0; z < chunk.cellsZ; ++z)
        for (int x = 0; x < chunk.cellsX; ++x) {
            engine::SceneObject* unitObject = engine::SceneObject::Create("Unit", object);
            // Units are children of the chunk, so the chunk's centre is subtracted from the
            // cell's. With cells one unit apart, a chunk 2 cells long in x gets units at -0.5 and
            // 0.5. Here x steps through rows and z through columns.
            unitObject->transform().SetLocalPosition(
                ToVector3(puzzle::LevelGeometry::CellCentre(level, chunk.row + x, chunk.collumn + z) - centre));
            auto* unit = unitObject->AddComponent<IceTileUnit>();
            unit->snapDistance = kSnapDistance;
            iceChunk->iceTileUnitsInside.emplace_back(unit);
        }
    return iceChunk;
}

}  // namespace content
