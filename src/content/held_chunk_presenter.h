#pragma once
#include "engine/scene/component.h"

// Shows which chunk is in the hand: while one is held (or gliding from the hand to its spot)
// it is drawn over the board, the rocks and the other chunks, and only then is its landing spot
// outlined; with none in hand no outline shows, whatever the board prepared at level start.
class HeldChunkPresenter : public engine::Component {
public:
    void OnLateTick() override;
};
