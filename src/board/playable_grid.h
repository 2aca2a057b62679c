#pragma once
#include "engine/scene/component.h"

// One cell of the data-only grid description; level data only, no play-time logic reads it.
class PlayableGrid : public engine::Component {
public:
    enum class PlayableGridType : int { Water = 0, Terrain = 1, Start = 2, Destination = 3 };

    explicit PlayableGrid(PlayableGridType gridType = PlayableGridType::Water) : _gridType(gridType) {}
    PlayableGridType GridType() const { return _gridType; }

private:
    PlayableGridType _gridType;
};
