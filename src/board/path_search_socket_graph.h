#pragma once
#include <vector>

#include "board/path_search_graph.h"

class IceTileSocket;

// The sockets linked to a start socket, numbered for the engine-free search: node 0 is the
// start, and `sockets[node]` turns a node back into its socket for the length of one search.
struct PathSearchSocketGraph {
    PathSearchGraph graph;
    std::vector<IceTileSocket*> sockets;
    std::vector<int> gridIndices;  // of each node's socket
    // The node holding the destination's grid index, or kNoLink when none is linked.
    int destination = PathSearchGraph::kNoLink;
    // Walks tell sockets apart by grid index; the compact search relies on these being unique.
    bool gridIndicesUnique = true;

    static PathSearchSocketGraph From(IceTileSocket* start, const IceTileSocket* destination);
};
