/*
 * Turns linked sockets into a numbered graph in two passes. From discovers sockets breadth first,
 * and the vector of found sockets doubles as its queue. NumberByGridIndex then replaces that
 * numbering with the grid indices when they form a permutation of the nodes, and otherwise leaves
 * the result as it was found. A null start gives an empty graph with no destination.
 */
#include "board/path_search_socket_graph.h"

#include <unordered_map>
#include <utility>

#include "board/ice_tile_socket.h"

PathSearchSocketGraph PathSearchSocketGraph::From(IceTileSocket* start, const IceTileSocket* destination) {
    PathSearchSocketGraph result;
    if (!start) return result;
    std::unordered_map<const IceTileSocket*, int> nodeOf;
    std::unordered_map<int, int> nodeOfGridIndex;
    const auto add = [&](IceTileSocket* socket) {
        const int node = static_cast<int>(result.sockets.size());
        nodeOf.emplace(socket, node);
        // The emplace stands left of && so that it runs for every socket, even after a duplicate
        // was seen. On a duplicate grid index the first node found keeps the entry.
        result.gridIndicesUnique = nodeOfGridIndex.emplace(socket->gridIndex, node).second && result.gridIndicesUnique;
        result.sockets.push_back(socket);
        result.gridIndices.push_back(socket->gridIndex);
        result.graph.open.push_back(socket->SocketEmptyOrNot() ? 1 : 0);
        result.graph.links.emplace_back();
        return node;
    };
    add(start);
    // Breadth first over every link, whatever the state, so the graph is the whole grid.
    for (int node = 0; node < static_cast<int>(result.sockets.size()); ++node) {
        for (int side = 0; side < kSocketSideCount; ++side) {
            IceTileSocket* next = result.sockets[node]->Neighbour(static_cast<SocketSide>(side));
            int linked = PathSearchGraph::kNoLink;
            if (next) {
                const auto known = nodeOf.find(next);
                linked = known != nodeOf.end() ? known->second : add(next);
            }
            // Written only now, through a fresh index, because add() may have grown `links` and
            // moved its rows.
            result.graph.links[node][side] = linked;
        }
    }
    if (destination) {
        // Looked up by grid index, not by pointer, so a destination outside the links still
        // matches a linked socket with the same index.
        const auto found = nodeOfGridIndex.find(destination->gridIndex);
        if (found != nodeOfGridIndex.end()) result.destination = found->second;
    }
    NumberByGridIndex(result);
    return result;
}

void PathSearchSocketGraph::NumberByGridIndex(PathSearchSocketGraph& found) {
    const int count = found.graph.NodeCount();
    if (!found.gridIndicesUnique) return;
    // Unique indices that all lie in 0..count-1 are a permutation, which Renumbered needs. Three
    // sockets with indices 0, 1 and 5 fail here, since 5 >= 3, and keep their discovery order.
    for (int index : found.gridIndices)
        if (index < 0 || index >= count) return;
    const std::vector<int>& renamed = found.gridIndices;  // each node's new number
    PathSearchSocketGraph numbered;
    numbered.graph = found.graph.Renumbered(renamed);
    numbered.sockets.resize(count);
    for (int node = 0; node < count; ++node) numbered.sockets[renamed[node]] = found.sockets[node];
    numbered.gridIndices.resize(count);
    for (int node = 0; node < count; ++node) numbered.gridIndices[node] = node;
    numbered.start = renamed[found.start];
    numbered.destination = found.graph.Contains(found.destination) ? renamed[found.destination] : found.destination;
    numbered.nodesAreGridIndices = true;
    found = std::move(numbered);
}
