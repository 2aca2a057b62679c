/*
 * Switches outlines on and off by index and moves their shared holder to the given spot; all
 * outlines start hidden.
 */
#include "board/highlight_block_system.h"

#include "engine/core/statics.h"
#include "engine/scene/transform.h"

engine::Handle<HighlightBlockSystem> HighlightBlockSystem::instance;
ENGINE_STATIC_RESET({ HighlightBlockSystem::instance = nullptr; });

void HighlightBlockSystem::OnCreate() { instance = this; }

void HighlightBlockSystem::OnStart() { NoHighlight(); }

void HighlightBlockSystem::HighlightAt(int index, engine::Vector3 pos) {
    // Visiting the whole list also turns off the outline shown before; an index of -1 matches none
    // and hides them all.
    for (int i = 0; i < static_cast<int>(highlights.size()); ++i)
        if (engine::SceneObject* outline = highlights[i].get()) outline->SetActive(i == index);
    if (engine::SceneObject* holder = highlightHolder.get()) holder->transform().SetPosition(pos);
}

void HighlightBlockSystem::NoHighlight() {
    for (const auto& h : highlights)
        if (engine::SceneObject* outline = h.get()) outline->SetActive(false);
}
