/*
 * Keeps a cell's state, its fill object and its links to the cells beside it. The maker assigns
 * the links from its finished list, and Neighbour then reads them by side. A state change does not
 * touch the fill object; that follows when IceTileUpdateAsState runs.
 */
#include "board/ice_tile_socket.h"

#include "board/grids_of_tile_maker.h"

void IceTileSocket::IceTileUpdateAsState() {
    if (solidFill) solidFill->SetActive(iceTileSocketStateCurrent == IceTileSocketState::Filled);
}

void IceTileSocket::SetScaleTo(float f) {
    scale = f;
    if (solidFill) solidFill->transform().SetLocalScale({f, 1.f, f});
}

void IceTileSocket::AssignNeighbourSockets(GridsOfTileMaker* gridsOfTileMakerr, int /*rows*/, int collumns) {
    gridsOfTileMaker = gridsOfTileMakerr;
    if (!gridsOfTileMakerr) return;
    const auto& sockets = gridsOfTileMakerr->iceTileSockets;
    const int count = static_cast<int>(sockets.size());
    // A failing condition leaves the link as it was.
    const auto link = [&](engine::Handle<IceTileSocket>& field, SocketSide side) {
        // A negative index means no link on that side, so it is tested before it can index the
        // list.
        const int j = LinkedGridIndex(gridIndex, side, collumns, count);
        if (j >= 0 && sockets[j]) field = sockets[j];
    };
    link(socketLeft, SocketSide::Left);
    link(socketRight, SocketSide::Right);
    link(socketFront, SocketSide::Front);
    link(socketBack, SocketSide::Back);
}

IceTileSocket* IceTileSocket::Neighbour(SocketSide side) const {
    switch (side) {
        case SocketSide::Front: return socketFront.get();
        case SocketSide::Right: return socketRight.get();
        case SocketSide::Left: return socketLeft.get();
        case SocketSide::Back: return socketBack.get();
    }
    // Reached only by a value that names none of the four sides.
    return nullptr;
}

void IceTileSocket::OnStart() {
    if (solidFill) solidFill->SetActive(false);
}

void IceTileSocket::OnValidate() { IceTileUpdateAsState(); }
