#pragma once
#include "engine/scene/component.h"

class IceTileSocket;

// One covered cell of an ice chunk: finds the socket of the current grid lying under it.
class IceTileUnit : public engine::Component {
public:
    // A socket closer than this, in world units, counts as under the unit.
    float snapDistance = 0.4f;

    // The first socket of the grid's list within snapDistance, whether or not the chunk may take it.
    IceTileSocket* SearchedSocketForTargetting() const;
};
