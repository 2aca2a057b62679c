/*
 * Builds the numbered graph of grid cells and searches it in two ways. SquareGrid takes its links
 * from LinkedGridIndex and Renumbered relabels a finished graph. Both searches keep an explicit
 * stack and a seen mark per node, so they end even though links run both ways; Reaches answers yes
 * or no, while FirstDepthFirstWalk depends on link order.
 */
#include "puzzle/path_search_graph.h"

#include <utility>

PathSearchGraph PathSearchGraph::SquareGrid(int width, const std::vector<int>& blocked) {
    PathSearchGraph graph;
    // A width of zero or less gives an empty graph, in which Contains refuses every index.
    const int count = width > 0 ? width * width : 0;
    graph.open.assign(count, 1);
    graph.links.resize(count);
    for (int i = 0; i < count; ++i)
        for (int side = 0; side < kSocketSideCount; ++side)
            graph.links[i][side] = LinkedGridIndex(i, static_cast<SocketSide>(side), width, count);
    for (int b : blocked)
        if (graph.Contains(b)) graph.open[b] = 0;
    return graph;
}

PathSearchGraph PathSearchGraph::Renumbered(const std::vector<int>& numbers) const {
    PathSearchGraph renumbered;
    renumbered.open.resize(open.size());
    renumbered.links.resize(links.size());
    for (int node = 0; node < NodeCount(); ++node) {
        renumbered.open[numbers[node]] = open[node];
        for (int side = 0; side < kSocketSideCount; ++side) {
            const int linked = links[node][side];
            // Both the slot and the link's target are translated: with numbers {2, 0, 1}, a link 0
            // to 1 becomes 2 to 0. A missing link stays -1.
            renumbered.links[numbers[node]][side] = Contains(linked) ? numbers[linked] : linked;
        }
    }
    return renumbered;
}

bool PathSearchGraph::Reaches(int start, int destination) const {
    if (!Contains(start) || !Contains(destination) || !open[start] || !open[destination]) return false;
    std::vector<char> seen(NodeCount(), 0);
    std::vector<int> frontier{start};
    seen[start] = 1;
    while (!frontier.empty()) {
        const int node = frontier.back();
        frontier.pop_back();
        if (node == destination) return true;
        for (int next : links[node])
            if (Contains(next) && open[next] && !seen[next]) {
                // Marked when pushed, not when popped, so a node enters the frontier at most once.
                seen[next] = 1;
                frontier.push_back(next);
            }
    }
    return false;
}

std::vector<int> PathSearchGraph::FirstDepthFirstWalk(int start, int destination) const {
    if (!Contains(start) || !Contains(destination) || !open[start]) return {};
    std::vector<char> seen(NodeCount(), 0);
    std::vector<int> walk{start};
    std::vector<int> sideTried{0};
    seen[start] = 1;
    while (!walk.empty()) {
        if (walk.back() == destination) return walk;
        int& side = sideTried.back();
        // Dead end: step back one node. Its seen mark stays, so the walk won't enter it again.
        if (side == kSocketSideCount) {
            walk.pop_back();
            sideTried.pop_back();
            continue;
        }
        // The side advances before the push below, which may reallocate sideTried and invalidate
        // the reference.
        const int next = links[walk.back()][side++];
        if (Contains(next) && open[next] && !seen[next]) {
            seen[next] = 1;
            walk.push_back(next);
            sideTried.push_back(0);
        }
    }
    return {};
}
