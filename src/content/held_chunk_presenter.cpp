/*
 * Compares each chunk of the current level with what was last applied to it and touches its
 * renderers only on a difference. The same pass learns whether a chunk is being dragged, which
 * together with a shown hint decides whether the highlight holder is active. The level, the hint
 * and the highlight are reached through global instances, and each of them may be absent.
 */
#include "content/held_chunk_presenter.h"

#include "board/highlight_block_system.h"
#include "board/ice_tile_chunk.h"
#include "engine/visual/shape_renderer.h"
#include "flow/current_level_values.h"
#include "flow/move_hint_presenter.h"

namespace {

bool InHand(const IceTileChunk& chunk) {
    return chunk.iceTileChunkStateCurrent == IceTileChunkState::Searching ||
           chunk.iceTileChunkStateCurrent == IceTileChunkState::HeadingToTarget;
}

}  // namespace

void HeldChunkPresenter::OnLateTick() {
    bool anyHeld = false;
    if (CurrentLevelValues* level = CurrentLevelValues::instance.get()) {
        const std::vector<engine::Handle<IceTileChunk>>& chunks = level->icetileChunks;
        // Only grows: slots left over from a longer list do no harm, because a slot is matched by
        // its chunk's handle below.
        if (shown_.size() < chunks.size()) shown_.resize(chunks.size());
        for (size_t i = 0; i < chunks.size(); ++i) {
            IceTileChunk* chunk = chunks[i].get();
            if (!chunk) continue;
            const bool held = InHand(*chunk);
            // Narrower than InHand: a chunk gliding to its target is still drawn on top but no
            // longer keeps the outline visible.
            anyHeld = anyHeld || chunk->iceTileChunkStateCurrent == IceTileChunkState::Searching;
            Shown& shown = shown_[i];
            engine::SceneObject* body = chunk->chunkObj.get();
            if (!body || (shown.chunk.get() == chunk && shown.onTop == held)) continue;
            shown.chunk = chunk;
            shown.onTop = held;
            for (engine::ShapeRenderer* shape : body->GetComponentsInChildren<engine::ShapeRenderer>(true))
                shape->drawOnTop = held;
        }
    }
    // A hint outlines where its chunk goes before the chunk is lifted.
    const bool hinted = MoveHintPresenter::instance && MoveHintPresenter::instance->shown();
    HighlightBlockSystem* highlight = HighlightBlockSystem::instance.get();
    engine::SceneObject* holder = highlight ? highlight->highlightHolder.get() : nullptr;
    if (holder && holder->activeSelf() != (anyHeld || hinted)) holder->SetActive(anyHeld || hinted);
}
