/*
 * Works out a socket's neighbour by index arithmetic, with -1 for none.
 */
#include "puzzle/socket_side.h"

int LinkedGridIndex(int gridIndex, SocketSide side, int lineLength, int socketCount) {
    if (lineLength <= 0) return -1;
    const auto exists = [&](int j) { return j >= 0 && j < socketCount; };
    int j = -1;
    switch (side) {
        case SocketSide::Left:
            j = gridIndex - 1;
            return exists(j) && j / lineLength == gridIndex / lineLength ? j : -1;
        case SocketSide::Right:
            j = gridIndex + 1;
            return exists(j) && j / lineLength == gridIndex / lineLength ? j : -1;
        case SocketSide::Front:
            j = gridIndex + lineLength;
            return exists(j) ? j : -1;
        case SocketSide::Back:
            j = gridIndex - lineLength;
            return exists(j) ? j : -1;
    }
    return -1;
}
