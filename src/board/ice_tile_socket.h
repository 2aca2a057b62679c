#pragma once
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "puzzle/socket_side.h"
#include "puzzle/socket_state.h"

class GridsOfTileMaker;

// One cell of a level's water grid: its index, its four neighbours and whether the boat may
// cross it.
class IceTileSocket : public engine::Component {
public:
    IceTileSocketState iceTileSocketStateCurrent = IceTileSocketState::Empty;
    engine::Handle<engine::SceneObject> solidFill;
    float scale = 1.f;
    int gridIndex = 0;
    engine::Handle<IceTileSocket> socketFront;
    engine::Handle<IceTileSocket> socketRight;
    engine::Handle<IceTileSocket> socketBack;
    engine::Handle<IceTileSocket> socketLeft;
    engine::Handle<GridsOfTileMaker> gridsOfTileMaker;

    void ChangeSocketStateTo(IceTileSocketState state) { iceTileSocketStateCurrent = state; }
    IceTileSocketState GetSocketState() const { return iceTileSocketStateCurrent; }
    void MakeSocketEmpty() { ChangeSocketStateTo(IceTileSocketState::Empty); }
    void MakeSocketOccupied() { ChangeSocketStateTo(IceTileSocketState::Occupied); }
    // The only test the path search makes: Occupied and Filled both block.
    bool SocketEmptyOrNot() const { return iceTileSocketStateCurrent == IceTileSocketState::Empty; }

    void IceTileUpdateAsState();
    void SetScaleTo(float f);
    int GetGridindex() const { return gridIndex; }
    void SetGridindex(int i) { gridIndex = i; }

    // Links this socket to its neighbours in the maker's list; `rows` is not read.
    void AssignNeighbourSockets(GridsOfTileMaker* gridsOfTileMakerr, int rows, int collumns);

    // The link on one side, in the search's order.
    IceTileSocket* Neighbour(SocketSide side) const;

    void OnStart() override;
    void OnValidate() override;
};
