#pragma once

// The four links of a socket, in the order the path search tries them. Free of the engine, so
// the level tools and fuzz targets can lay out grids without scene objects.
enum class SocketSide : int { Front = 0, Right = 1, Left = 2, Back = 3 };
constexpr int kSocketSideCount = 4;

// The grid index a socket links to on `side` in a grid of `socketCount` sockets laid out in
// lines of `lineLength`, or -1 when that side points outside the grid. Left and right stay on
// the socket's own line.
int LinkedGridIndex(int gridIndex, SocketSide side, int lineLength, int socketCount);
