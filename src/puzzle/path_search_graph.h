#pragma once
#include <array>
#include <vector>

#include "puzzle/socket_side.h"

// Sockets as the path search sees them, free of the engine: numbered nodes, whether each is
// open water, and each node's links in the search's order (front, right, left, back).
struct PathSearchGraph {
    static constexpr int kNoLink = -1;

    std::vector<std::array<int, kSocketSideCount>> links;
    std::vector<char> open;

    int NodeCount() const { return static_cast<int>(open.size()); }
    bool Contains(int node) const { return node >= 0 && node < NodeCount(); }
    int Link(int node, SocketSide side) const { return links[node][static_cast<int>(side)]; }

    // A width x width grid linked the way the grid maker links its sockets (node = grid index),
    // every cell open but the blocked ones. Indices outside the grid are ignored.
    static PathSearchGraph SquareGrid(int width, const std::vector<int>& blocked = {});

    // The same graph with node `n` numbered `numbers[n]` (a permutation); links keep their order.
    PathSearchGraph Renumbered(const std::vector<int>& numbers) const;

    // True when open water links the two nodes (a node reaches itself when it is open).
    bool Reaches(int start, int destination) const;
    // The first walk a depth-first search over open nodes finds, trying links in the search's
    // order; it ends at the destination. Empty when there is none.
    std::vector<int> FirstDepthFirstWalk(int start, int destination) const;
};
