#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"

class IceTileChunk;

// Shows which chunk is in the hand: while one is held (or gliding from the hand to its spot)
// it is drawn over the board, the rocks and the other chunks, and only then is its landing spot
// outlined; with none in hand no outline shows, whatever the board prepared at level start.
class HeldChunkPresenter : public engine::Component {
public:
    void OnLateTick() override;

private:
    // What each chunk of the level's list was last drawn as: its renderers are set only when it
    // is lifted or put down, not every frame.
    struct Shown {
        engine::Handle<IceTileChunk> chunk;
        bool onTop = false;
    };
    std::vector<Shown> shown_;
};
