#pragma once
#include <memory>
#include <vector>

#include "board/path_found_class.h"
#include "engine/core/action_list.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "puzzle/path_search.h"

class IceTileSocket;
struct PathSearchSocketGraph;

// Decides whether open water links the level's start socket to its destination socket and
// which walk the boat rows. The walk chosen is the first finished walk, in the full
// enumeration's order, through the destination; the compact search finds it without enumerating
// everything, whatever is logged. When debug lines are wanted the full enumeration writes them
// as well, unless it would pass the budget. PathFindingContinueStep with PathFoundClass is the
// enumeration written step by step, kept to check the others against.
class PathFindingSystemOnGridTamrik : public engine::Component {
public:
    engine::ActionList<> actionOnSolvingPath;
    std::vector<std::shared_ptr<PathFoundClass>> pathsFound;
    engine::Handle<IceTileSocket> socketStart;
    engine::Handle<IceTileSocket> socketDestination;
    bool pathSolved = false;
    int solvedPathIndex = -1;

    // Designer settings.
    // Most branches one search may create; past it the boat takes the first depth-first walk.
    int branchBudget = PathSearchRequest::kDefaultBranchBudget;
    // Choose from the full enumeration, listing every finished walk: for comparison.
    bool useReferenceSearch = false;
    // Run it one PathFoundClass per branch: slow (each growth takes its branch
    // out of the list), but obviously faithful, for comparison.
    bool usePlainEnumeration = false;

    void PathFindPlease();
    void PathFindingContinueStep();
    void PathSolvedOrNot();
    void CutTheRightPathIntoLimit();

    // Of the last search.
    int branchesCreated() const { return branchesCreated_; }
    bool budgetReached() const { return budgetReached_; }

    // Counts one more branch of the full enumeration; false once the budget is spent.
    bool CountNewBranch();
    // Readies the search's memory for grids of up to `sockets` sockets, as much as a search
    // keeps between searches (PathSearch::kKeptBranches, within the budget), when a level's grid
    // is built, so the level's first search runs as warm as the later ones.
    void ReserveSearchMemory(int sockets);

private:
    void RunFastSearch(const PathSearchSocketGraph& sockets);
    void RunFullEnumeration(const PathSearchSocketGraph& sockets);
    void Evaluate(int runs);
    void Choose(int index);
    bool RunOnePass();
    void FallBackToDepthFirstWalk();
    void WarnBudgetReached() const;
    void WarnGraphTooLarge(int sockets) const;
    // The whole enumeration's debug lines, or one line saying why they are left out; the runs
    // of the search step they stand for.
    int WriteDebugLines(const PathSearchSocketGraph& sockets);
    void ListWalks(std::vector<std::vector<int>>& walks, const PathSearchSocketGraph& sockets);
    std::shared_ptr<PathFoundClass> ReusedOrNewBranch();

    // Kept by the thread, not the scene: a scene loaded for the next level finds it ready.
    PathSearch& search_ = PathSearch::ForThisThread();
    // Earlier searches' branches that nobody else holds are reused by the next one.
    std::vector<std::shared_ptr<PathFoundClass>> spare_;
    std::size_t largestList_ = 0;
    int branchesCreated_ = 0;
    bool budgetReached_ = false;
};
