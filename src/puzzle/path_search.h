#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

#include "puzzle/path_search_branches.h"
#include "puzzle/path_search_compact.h"
#include "puzzle/path_search_graph.h"

struct PathSearchRequest {
    static constexpr int kDefaultBranchBudget = 1'000'000;
    // The most any search takes: its memory grows with the budget, about 100 bytes a branch.
    static constexpr int kLargestBranchBudget = 2'000'000;

    int start = 0;
    int destination = 0;
    // Most branches the search may create before it settles for a depth-first walk; read as
    // kLargestBranchBudget where it is more.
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
    // The graph has more nodes than the search takes, so the walk is the first depth-first one.
    bool graphTooLarge = false;
    // With keepFinishedWalks: finished walks 0 .. solvedPathIndex in order, each uncut.
    std::vector<std::vector<int>> finishedWalks;
};

// Told of each step of the full enumeration, in the order its debug lines come.
class PathSearchLines {
public:
    virtual ~PathSearchLines() = default;
    // A branch grew towards `side`; `count` copies of the growth came before this one.
    virtual void NewBranch(SocketSide side, int count) = 0;
    // A branch of a pass was grown, or found finished.
    virtual void FoundBranches(bool grew) = 0;
};

struct PathEnumerationResult {
    // Every finished walk, in list order (which is the order of creation).
    std::vector<std::vector<int>> finishedWalks;
    // Runs of the search step: one per pass that grew something, one for the pass that did not,
    // one for the growth of the root. Each ends in an evaluation.
    int runs = 1;
    int branchesCreated = 0;
    bool budgetReached = false;
};

// The path search without the engine. It grows walks in exactly the order of the full
// enumeration, but stops at the first finished walk through the destination, which is the one
// the full enumeration would choose; a failing search is decided by a flood fill alone. Graphs
// over kLargestGraph nodes get the first depth-first walk.
class PathSearch {
public:
    // Nodes the search takes: a 16 x 16 grid, the largest a level may be.
    static constexpr int kLargestGraph = 256;
    static constexpr int kLargestGridWidth = 16;
    static_assert(kLargestGridWidth * kLargestGridWidth == kLargestGraph);

    // The search whose memory this thread keeps from one search to the next.
    static PathSearch& ForThisThread();
    // One search on that memory.
    static PathSearchResult Run(const PathSearchGraph& graph, const PathSearchRequest& request);
    // Branches' worth of memory a search keeps for the next: many times what a shipped level's
    // search takes (a few dozen), a hundredth of the default budget.
    static constexpr int kKeptBranches = 10'000;
    // Makes the memory of searches over graphs of up to `nodes` nodes at `budget` ready ahead,
    // so that the first of them runs as warm as later ones, and keeps that much from then on.
    void Reserve(int nodes, int budget);
    // One search on this instance's memory. It grows as the search needs, up to what the budget
    // bounds, and what it grew past kKeptBranches (or the reserve) is handed back when it ends:
    // many searches in a row need no new memory, and a rare long one does not hold it for good.
    PathSearchResult Search(const PathSearchGraph& graph, const PathSearchRequest& request);
    // Finished walks handed back once read, so the next search fills them without new memory.
    // They join those handed back before, so a long search after a short one finds them all.
    void ReuseWalks(std::vector<std::vector<int>>&& walks);
    // The whole enumeration, with every finished walk (unless `listWalks` is false) and, when
    // `lines` is set, every step told. It stops only at the budget; the destination plays no
    // part. It is the order the search above follows, written out in full for its debug lines.
    // Its memory is handed back when it ends.
    PathEnumerationResult EnumerateAll(const PathSearchGraph& graph, int start, int branchBudget,
                                       PathSearchLines* lines = nullptr, bool listWalks = true);

    // What the search's stores hold now, in bytes.
    std::size_t MemoryBytes() const;

private:
    static int Bounded(int budget) { return std::clamp(budget, 0, PathSearchRequest::kLargestBranchBudget); }
    template <int kWords>
    PathSearchResult SearchCompact(PathSearchCompact<kWords>& compact, const PathSearchGraph& graph,
                                   const PathSearchRequest& request);
    // A search that reached its budget takes the first depth-first walk.
    static PathSearchResult FallBack(const PathSearchGraph& graph, const PathSearchRequest& request,
                                     PathSearchResult result);
    static void CutAtDestination(std::vector<int>& walk, int destination);
    void GiveBack();

    PathSearchBranches branches_;
    // Grids up to 16 x 16, by the words of their visited sets.
    PathSearchCompact<1> compact1_;
    PathSearchCompact<2> compact2_;
    PathSearchCompact<4> compact4_;
    std::vector<std::vector<int>> spareWalks_;
    int keptBudget_ = kKeptBranches;
};
