/*
 * Builds the highlight system with a holder object below it, and under the holder one outline per
 * entry of the shape table. Each outline is four thin boxes around an origin at its middle, so
 * placing the outline at a chunk's centre frames the chunk.
 */
#include "content/highlight_outlines_builder.h"

#include "board/highlight_block_system.h"
#include "content/palette.h"
#include "engine/visual/shape_renderer.h"
#include "puzzle/chunk_shape_table.h"

namespace content {
namespace {
constexpr float kLineWidth = 0.08f;
constexpr float kLineHeight = 0.03f;
constexpr float kAboveWater = 0.02f;

void Edge(engine::SceneObject& outline, engine::Vector3 centre, engine::Vector3 size) {
    engine::SceneObject* edge = engine::SceneObject::Create("Edge", &outline);
    edge->transform().SetLocalPosition(centre);
    auto* shape = edge->AddComponent<engine::ShapeRenderer>();
    shape->size = size;
    shape->color = palette::kHighlight;
}

engine::SceneObject* Outline(engine::SceneObject& holder, ChunkTYpe chunkType) {
    engine::SceneObject* outline =
        engine::SceneObject::Create("Outline_" + ChunkShapeTable::Describe(chunkType), &holder);
    // Half extents in cells: a 2 x 1 chunk gives x = 1 and z = 0.5.
    const float x = ChunkShapeTable::CellsX(chunkType) * 0.5f, z = ChunkShapeTable::CellsZ(chunkType) * 0.5f;
    // The two edges along x are one line width longer, so they fill the corners. For a 2 x 1 chunk
    // they are 2.08 long and reach x = 1.04, the outer face of the side edges, which are 1 long
    // and end on these edges' centre lines.
    Edge(*outline, {0.f, kAboveWater, z}, {2.f * x + kLineWidth, kLineHeight, kLineWidth});
    Edge(*outline, {0.f, kAboveWater, -z}, {2.f * x + kLineWidth, kLineHeight, kLineWidth});
    Edge(*outline, {x, kAboveWater, 0.f}, {kLineWidth, kLineHeight, 2.f * z});
    Edge(*outline, {-x, kAboveWater, 0.f}, {kLineWidth, kLineHeight, 2.f * z});
    return outline;
}
}  // namespace

HighlightBlockSystem* HighlightOutlinesBuilder::Build(engine::SceneObject& parent) {
    engine::SceneObject* object = engine::SceneObject::Create("HighlightBlockSystem", &parent);
    auto* highlight = object->AddComponent<HighlightBlockSystem>();
    engine::SceneObject* holder = engine::SceneObject::Create("HighlightHolder", object);
    // The outlines hang under this separate holder, so HeldChunkPresenter can hide them all by
    // switching it off while the system's own object stays active.
    highlight->highlightHolder = holder;
    // Indexed by ChunkTYpe, as the table lists them.
    for (const ChunkShapeTable::Shape& shape : ChunkShapeTable::kShapes)
        highlight->highlights.emplace_back(Outline(*holder, shape.type));
    return highlight;
}

}  // namespace content
