#pragma once
#include <vector>

#include "puzzle/path_search_graph.h"

class IceTileSocket;

// The sockets linked to a start socket, numbered for the engine-free search, and
// `sockets[node]` turns a node back into its socket for the length of one search. A whole grid
// is numbered by grid index, so walks need no renaming and linked nodes lie close together;
// else the sockets are numbered as they are found, from the start (node 0) outwards.
struct PathSearchSocketGraph {
    PathSearchGraph graph;
    int start = 0;
    std::vector<IceTileSocket*> sockets;
    std::vector<int> gridIndices;  // of each node's socket
    // The node holding the destination's grid index, or kNoLink when none is linked.
    int destination = PathSearchGraph::kNoLink;
    // Walks tell sockets apart by grid index; the compact search relies on these being unique.
    bool gridIndicesUnique = true;
    // Every node is its socket's grid index.
    bool nodesAreGridIndices = false;

    static PathSearchSocketGraph From(IceTileSocket* start, const IceTileSocket* destination);

private:
    static void NumberByGridIndex(PathSearchSocketGraph& found);
};
