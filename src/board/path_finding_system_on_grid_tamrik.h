#pragma once
#include <memory>
#include <vector>

#include "board/path_found_class.h"
#include "board/path_search.h"
#include "engine/core/action_list.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"

class IceTileSocket;

// Decides whether open water links the level's start socket to its destination socket and
// which walk the boat rows. The walk chosen is the first finished walk, in the full
// enumeration's order, through the destination. That enumeration (PathFindingContinueStep with
// PathFoundClass) runs when someone listens to its debug lines or asks for it; otherwise the
// compact search of PathSearch gives the same result without enumerating everything.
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
    // Always run the full enumeration, as when its debug lines are wanted.
    bool useReferenceSearch = false;

    void PathFindPlease();
    void PathFindingContinueStep();
    void PathSolvedOrNot();
    void CutTheRightPathIntoLimit();

    // Of the last search.
    int branchesCreated() const { return branchesCreated_; }
    bool budgetReached() const { return budgetReached_; }

    // Counts one more branch of the full enumeration; false once the budget is spent.
    bool CountNewBranch();

private:
    void RunFastSearch();
    bool RunOnePass();
    void FallBackToDepthFirstWalk();
    void WarnBudgetReached() const;
    std::shared_ptr<PathFoundClass> BranchAlong(const std::vector<int>& walk,
                                                const std::vector<IceTileSocket*>& sockets);

    PathSearch fastSearch_;
    int branchesCreated_ = 0;
    bool budgetReached_ = false;
};
