/*
 * Empties the compact branch list between searches and rebuilds a walk by following parent links
 * backwards.
 */
#include "board/path_search_branches.h"

#include <algorithm>

void PathSearchBranches::Reset(int nodeCount) {
    // Rounds up: 64 nodes take one word, 65 take two.
    wordsPerSet_ = std::max(1, (nodeCount + 63) / 64);
    branches_.clear();
    slots_.clear();
    words_.clear();
    freeSlots_.clear();
    head_ = tail_ = kNone;
}

std::vector<int> PathSearchBranches::WalkOf(int branch) const {
    std::vector<int> walk;
    for (int b = branch; b != kNone; b = branches_[b].parent) walk.push_back(branches_[b].node);
    std::reverse(walk.begin(), walk.end());
    return walk;
}

