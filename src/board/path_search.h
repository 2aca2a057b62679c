#pragma once
#include <vector>

#include "board/path_search_branches.h"
#include "board/path_search_graph.h"

struct PathSearchRequest {
    static constexpr int kDefaultBranchBudget = 1'000'000;

    int start = 0;
    int destination = 0;
    // Most branches the search may create before it settles for a depth-first walk.
    int branchBudget = kDefaultBranchBudget;
    // Also hand back every finished walk up to the chosen one (the search list's first entries).
    bool keepFinishedWalks = false;
};

struct PathSearchResult {
    bool solved = false;
    // Position of the chosen walk among the finished walks; -1 when there is none.
    int solvedPathIndex = -1;
    // The chosen walk, cut to end at the destination.
    std::vector<int> walk;
    // Copies made of growing branches (the root is not counted).
    int branchesCreated = 0;
    bool budgetReached = false;
    // With keepFinishedWalks: finished walks 0 .. solvedPathIndex in order, each uncut.
    std::vector<std::vector<int>> finishedWalks;
};

// The path search without the engine. It grows walks in exactly the order of the full
// enumeration, but stops at the first finished walk through the destination, which is the one
// the full enumeration would choose; a failing search is decided by a flood fill alone.
class PathSearch {
public:
    // One search on fresh memory.
    static PathSearchResult Run(const PathSearchGraph& graph, const PathSearchRequest& request);
    // One search on this instance's memory, kept for the next: many searches in a row need no
    // new memory once the largest has run. The budget bounds it.
    PathSearchResult Search(const PathSearchGraph& graph, const PathSearchRequest& request);

private:
    PathSearchBranches branches_;
};
